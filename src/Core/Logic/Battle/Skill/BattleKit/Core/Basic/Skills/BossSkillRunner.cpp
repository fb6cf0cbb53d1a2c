/*
 * Keeps a rage total beside the base runner's skills, passes each gain on to the skills charged by
 * rage, and tries those for a cast before the base update runs.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/BossSkillRunner.h"

#include "Core/Share/Common/Mathf.h"

namespace bb {

void BossSkillRunner::RageCharge(float rage) {
    totalRage = Mathf::Clamp(totalRage + rage, 0.0f, 1.0f);
    if (onRageChanged) {
        onRageChanged(totalRage);
    }
    // Skills get the raw gain, not the clamped one: at a total of 0.9, a gain of 0.3 leaves the
    // total at 1 but charges 0.3.
    for (const auto& skill : allSkills) {
        if (HasChargeType(*skill, ChargeType::Rage)) {
            skill->GetCharger()->Charge(ChargeValue{rage});
        }
    }
}

void BossSkillRunner::ReduceRage(float rage) {
    totalRage -= rage;
    if (onRageChanged) {
        onRageChanged(totalRage);
    }
}

void BossSkillRunner::UpdateSkill(const std::shared_ptr<IWrappedSkill>& skill) {
    if (skill != nullptr) {
        HandleCastByCharge(skill, ChargeType::Rage);
    }
    SkillRunner::UpdateSkill(skill);
}

} // namespace bb
