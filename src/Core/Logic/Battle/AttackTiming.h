#pragma once

#include "Core/Model/UnitData/UnitData.h"

#include <cstdint>

namespace bb {

class UnitBase;

// The durations and speeds every attack-timing component derives from a
// unit's record, in single precision and cut through the saturating
// truncation. A speed of 0 or less never reaches a division: it counts as 1
// (the slowest swing), since the tables refuse such rows and a hand-made
// record must not stop the battle.
struct AttackTiming {
    // One swing in logic ms: 1000 / AtkSpeed x 1000.
    static int32_t Duration(const UnitData& data);
    // AtkSpeed / BaseAtkSpeed x scale (1000 for the attack animation, 100 for
    // the defence stance).
    static int32_t SpeedRatio(const UnitData& data, float scale);
    // fraction x duration, cut to whole ms.
    static int32_t Part(float fraction, int32_t duration);
    // The start of an attack as the views see it: the turn towards the
    // target (UnitRotate), then UnitAttack with the animation speed and the
    // attack sound.
    static void AnnounceStart(UnitBase& host);
};

} // namespace bb
