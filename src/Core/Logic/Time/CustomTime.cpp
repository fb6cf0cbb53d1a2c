/*
 * Advances the frame-time fields by a given step and, separately, forwards the logic step to
 * LogicTickMgr.
 */
#include "Core/Logic/Time/CustomTime.h"

#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Share/Tools/Truncate.h"

namespace bb {

int32_t CustomTime::captureFramerate() {
    // A captureDeltaTime of 0.03 gives 33.
    return TruncToInt(1.0f / captureDeltaTime);
}

void CustomTime::setCaptureFramerate(int32_t n) {
    captureDeltaTime = n == 0 ? 0.0f : 1.0f / static_cast<float>(n);
}

void CustomTime::Update(float step) {
    // Scaled and unscaled fields get the same step, as no time scale is applied; the member
    // fixedDeltaTime keeps its value.
    deltaTime = step;
    unscaledDeltaTime = step;
    fixedUnscaledDeltaTime = step;
    time += step;
    fixedTime += step;
    unscaledTime += step;
    fixedUnscaledTime += step;
    frameCount += 1;
}

void UpdateSystem::Update() {
    LogicTickMgr::Instance().Tick();
}

} // namespace bb
