#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"

namespace bb {

// Flag tests of the framework's bit sets: true when types and flag share at
// least one bit.
class EnumTools {
public:
    static bool hasFlag(UnitTypes types, UnitTypes flag) { return SharesBit(types, flag); }
    static bool hasFlag(MoveTypes types, MoveTypes flag) { return SharesBit(types, flag); }
    static bool hasFlag(AttackPatterns types, AttackPatterns flag) { return SharesBit(types, flag); }
    static bool hasFlag(ControlTypes types, ControlTypes flag) { return SharesBit(types, flag); }
    static bool hasFlag(VariableTypes types, VariableTypes flag) { return SharesBit(types, flag); }
    static bool hasFlag(InvincibleTypes types, InvincibleTypes flag) { return SharesBit(types, flag); }
    static bool hasFlag(MuteTypes types, MuteTypes flag) { return SharesBit(types, flag); }
};

} // namespace bb
