/*
 * Renders a hit as one line: kind, amount, then index.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/DamageData.h"

namespace bb {

std::string DamageData::ToString() const {
    return EnumName(dmgType) + " | " + std::to_string(dmg) + " | " + std::to_string(dmgIndex);
}

} // namespace bb
