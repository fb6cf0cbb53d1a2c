#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/FlagOps.h"

#include <cstdint>

namespace bb {

// A skill's cast state. A skill only rests in 0 to 6; the negative values are
// announced to listeners when a cast ends.
enum class SkillState : int32_t {
    Normal = 0,
    Ready = 1,
    Turn = 2,
    Charge = 3,
    Spell = 4,
    Casting = 5,
    Backswing = 6,
    Interrupt = -1,
    Cancel = -2,
    End = -3,
};

enum class SkillType : int32_t { Active = 0, Passive = 1 };

enum class TargetType : int32_t { None = 0, Target = 1, Point = 2 };

// Flags: why a unit may not cast now.
enum class SkillCastBlocks : int32_t { None = 0, BeMuted = 1, NotBattling = 2, InAttacking = 4 };

template <>
struct IsFlagEnum<SkillCastBlocks> : std::true_type {};

} // namespace bb
