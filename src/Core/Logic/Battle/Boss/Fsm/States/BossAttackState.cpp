/*
 * Runs the boss's attack through its attack component: entry starts it, each step advances it and
 * exit resets it.
 */
#include "Core/Logic/Battle/Boss/Fsm/States/BossAttackState.h"

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"

namespace bb {

void BossAttackState::OnInit() {
    stateType = BossStateType::AttackState;
    IsUpdateEnable = true;
}

void BossAttackState::EnterState() {
    host->StartAttack();
}

void BossAttackState::ExitState() {
    host->baseAtkComponent->Reset();
}

void BossAttackState::Update() {
    const std::shared_ptr<UnitBase> target = host->Target();
    // With no target the range passed on is 0, so the hero's data is never read through null.
    const float heroPatrolRange = target != nullptr ? target->unitData->PatrolRange : 0.0f;
    if (EnemyKindSteps<BossUnit>::GiveUpAttack(*host, heroPatrolRange, target)) {
        return;
    }
    host->baseAtkComponent->Update();
}

} // namespace bb
