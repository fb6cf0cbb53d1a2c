/*
 * Runs a monster's strike: entry starts the timed attack, each step checks the target before
 * advancing it, and exit resets it. The attack's end callback, set in MonsterUnit::OnInit, sends
 * the monster on to the wait state.
 */
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyAttacktState.h"

#include "Core/Logic/Battle/Monster/MonsterUnit.h"

namespace bb {

void EnemyAttacktState::OnInit() {
    enemyStateType = EnemyStateType::AttackState;
    IsUpdateEnable = true;
}

void EnemyAttacktState::EnterState() {
    host->baseAtkComponent->StartAtk();
}

void EnemyAttacktState::ExitState() {
    host->baseAtkComponent->Reset();
}

// The monster gives up beyond its own patrol range (keeping its target).
void EnemyAttacktState::Update() {
    const std::shared_ptr<UnitBase> target = host->Target();
    if (!UnitBase::IsLive(target.get())) {
        host->AttackTarget.reset();
        host->fsm->SwitchState(EnemyStateType::IdleState);
        return;
    }
    const UnitData& data = *host->unitData;
    // The comparison is strict, so a target at exactly PatrolRange is still attacked.
    if (Vector3::Magnitude(target->unitData->Pos - data.Pos) > data.PatrolRange) {
        host->fsm->SwitchState(EnemyStateType::IdleState);
        return;
    }
    host->baseAtkComponent->Update();
}

} // namespace bb
