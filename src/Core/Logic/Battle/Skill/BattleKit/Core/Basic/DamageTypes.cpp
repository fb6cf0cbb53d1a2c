/*
 * Gives a damage type its text name; a value outside the enumerators comes back as its decimal
 * number, so 7 gives "7".
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/DamageTypes.h"

namespace bb {

std::string EnumName(DamageType value) {
    switch (value) {
    case DamageType::Attack:
        return "Attack";
    case DamageType::Ability:
        return "Ability";
    case DamageType::DOT:
        return "DOT";
    }
    return std::to_string(static_cast<int32_t>(value));
}

} // namespace bb
