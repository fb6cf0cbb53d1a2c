/*
 * Tests a unit's record against the selector's three bit sets and prints those sets for debugging.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ReflectionTools.h"

namespace bb {

// The null check comes first because the later tests read the record. All three tests must pass:
// with Pattern and UnitTypes at All but Types at None, no unit matches.
bool TargetSelector::Match(const BattleAttributes* attributes) const {
    return attributes != nullptr && SharesBit(Pattern, attributes->AttackPattern) &&
           SharesBit(Types, attributes->MoveMethod) && SharesBit(UnitTypes, attributes->UnitTypes);
}

std::string TargetSelector::ToString() const {
    // The second line reuses the first one's label; the debug panel always showed it so.
    std::string text = "\n";
    text += "攻击选择方式： " + ReflectionTools::GetFieldDebugAttributeName<AttackPatterns>(EnumName(Pattern)) + "\n";
    text += "攻击选择方式： " + ReflectionTools::GetFieldDebugAttributeName<MoveTypes>(EnumName(Types)) + "\n";
    text += "类型选择方式： " + ReflectionTools::GetFieldDebugAttributeName<bb::UnitTypes>(EnumName(UnitTypes)) + "\n";
    return text;
}

} // namespace bb
