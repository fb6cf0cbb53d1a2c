/*
 * Turns a unit's speeds and fractions into whole-number timings, and announces a swing as a turn
 * of the unit followed by one event.
 */
#include "Core/Logic/Battle/AttackTiming.h"

#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Truncate.h"

namespace bb {
namespace {

float PositiveSpeed(int32_t speed) {
    return static_cast<float>(speed > 0 ? speed : 1);
}

} // namespace

// AtkSpeed 1500 gives 666.67, cut to 666 ms; a speed of 0 counts as 1 and gives 1000000 ms.
int32_t AttackTiming::Duration(const UnitData& data) {
    return TruncToInt(1000.0f / PositiveSpeed(data.AtkSpeed) * 1000.0f);
}

int32_t AttackTiming::SpeedRatio(const UnitData& data, float scale) {
    return TruncToInt(static_cast<float>(data.AtkSpeed) / PositiveSpeed(data.BaseAtkSpeed) * scale);
}

int32_t AttackTiming::Part(float fraction, int32_t duration) {
    return TruncToInt(fraction * static_cast<float>(duration));
}

// The host must already have its unitData.
void AttackTiming::AnnounceStart(UnitBase& host) {
    UnitController::UnitRotate(host);
    const UnitData& data = *host.unitData;
    EventMgr::Instance().Dispatch(EEventType::UnitAttack, data.Id, SpeedRatio(data, 1000.0f), data.AtkSoundRes);
}

} // namespace bb
