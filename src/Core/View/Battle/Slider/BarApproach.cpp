#include "Core/View/Battle/Slider/BarApproach.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace bb {

float BarApproach(float value, float target) {
    const float t = std::clamp(6.0f * engine::Time::DeltaTime(), 0.0f, 1.0f);
    return value + (target - value) * t;
}

// A maximum of 0 gives 0 / 0 (not a number), which is never past 0.8: hidden.
void CheckShowDefTips(int maxValue, int curValue) {
    const bool show = maxValue >= curValue && static_cast<float>(curValue) / static_cast<float>(maxValue) > 0.8f;
    EventMgr::Instance().Dispatch(show ? EEventType::ShowDefBtnTips : EEventType::HideDefBtnTips);
}

} // namespace bb
