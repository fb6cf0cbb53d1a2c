#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"

#include <string>

namespace bb {

class BattleAttributes;

// Which units a skill or an attack may pick: by attack pattern, movement and
// unit type. A unit matches when it shares a bit with all three.
class TargetSelector {
public:
    ::bb::AttackPatterns Pattern = ::bb::AttackPatterns::None;
    ::bb::MoveTypes Types = ::bb::MoveTypes::None;
    ::bb::UnitTypes UnitTypes = ::bb::UnitTypes::None;

    // False for no record; a None component never matches.
    bool Match(const BattleAttributes* attributes) const;

    // The debug text: an empty first line, then one labelled line per component.
    std::string ToString() const;
};

} // namespace bb
