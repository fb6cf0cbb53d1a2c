/*
 * Gives the skill a disabled charger whatever its model holds; the model is not read here.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/NoneChargeSkill.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/NoneCharger.h"

namespace bb {

void NoneChargeSkill::SetupAttributes(const SkillModel&) {
    charger = NoneCharger::Create();
}

} // namespace bb
