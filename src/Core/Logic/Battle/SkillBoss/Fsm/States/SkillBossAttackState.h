#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"

namespace bb {

// Attack (4): one skill attack (the cast at its cast moment); leaving the
// state cuts it short. The skill boss gives up beyond its own patrol range.
class SkillBossAttackState final : public SkillBossState {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;
};

} // namespace bb
