/*
 * Runs one step for a unit, setting the owner first so that it is in place when OnStart and
 * Execute run; a null step is skipped.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillExt.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/ISkillUnit.h"

namespace bb {

void SkillExt::CastSkill(std::weak_ptr<UnitBase> agent, ISkillUnit* skill) {
    if (skill == nullptr) {
        return;
    }
    skill->SetOwner(std::move(agent));
    skill->OnStart();
    skill->Execute();
}

} // namespace bb
