/*
 * Ties the freezing attack to the state's lifetime: entry starts the component's clock, each step
 * advances it and exit clears it.
 */
#include "Core/Logic/Battle/FrozenBoss/Fsm/States/FrozenBossAttackState.h"

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"

namespace bb {

void FrozenBossAttackState::OnInit() {
    stateType = FrozenBossStateType::AttackState;
    IsUpdateEnable = true;
}

void FrozenBossAttackState::EnterState() {
    host->frozenSkillComponent->StartAtk();
}

void FrozenBossAttackState::ExitState() {
    host->frozenSkillComponent->Reset();
}

void FrozenBossAttackState::Update() {
    // Checked first, so a step that gives up can't also trigger the freeze moment.
    if (EnemyKindSteps<FrozenBossUnit>::GiveUpAttack(*host, host->unitData->PatrolRange, host->Target())) {
        return;
    }
    host->frozenSkillComponent->Update();
}

} // namespace bb
