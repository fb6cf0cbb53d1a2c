/*
 * Runs one attack through the host's baseAtkComponent: entry starts it, each step advances it
 * unless the target is lost, and exit resets it.
 */
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossAttackState.h"

#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"

namespace bb {

void SkillBossAttackState::OnInit() {
    stateType = SkillBossStateType::AttackState;
    IsUpdateEnable = true;
}

void SkillBossAttackState::EnterState() {
    host->baseAtkComponent->StartAtk();
    // Counted at the start, so an attack cut short counts too. With SkillTimes 3, OnAttackEnd sees
    // 3 < 3 fail after the third and rests.
    host->skillTimes += 1;
}

void SkillBossAttackState::ExitState() {
    host->baseAtkComponent->Reset();
    SkillBossState::ExitState();
}

void SkillBossAttackState::Update() {
    if (EnemyKindSteps<SkillBossUnit>::GiveUpAttack(*host, host->unitData->PatrolRange, host->Target())) {
        // When the switch to idle went through, ExitState has already reset the component, so it
        // must not be stepped now.
        return;
    }
    host->baseAtkComponent->Update();
}

} // namespace bb
