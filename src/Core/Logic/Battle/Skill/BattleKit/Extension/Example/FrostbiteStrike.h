#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/DamageSkill.h"

#include <memory>

namespace bb {

// The hero's frost strike: five hits of the owner's Atk on the target, 0.2 s
// apart. Complete, but nothing in the battle gives the hero a runner.
class FrostbiteStrike : public DamageSkill {
public:
    std::shared_ptr<UnitBase> FindTarget() override { return ClosedTarget(); }
    void EnterBackswing() override { state = SkillState::Backswing; }
    void Cancel() override;
    void HandleDamage();

    std::shared_ptr<SkillSequence> sequence;

protected:
    void InternalCast() override;
    void StopAll() override;
};

} // namespace bb
