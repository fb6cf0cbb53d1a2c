/*
 * Holds the monster's five states in a table keyed by state id and lets UnitController judge the
 * switches between them. Init has to run before the first switch, because both the guard and the
 * states work on the host it sets.
 */
#include "Core/Logic/Battle/Monster/Fsm/EnemyFsm.h"

#include "Core/Logic/Battle/Monster/Fsm/States/EnemyAttacktState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyDeathState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyIdleState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyPursueState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyWaitAttackState.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Unit/UnitController.h"

#include <memory>

namespace bb {

void EnemyFsm::Init(MonsterUnit* owner) {
    host = owner;
    states.Add(static_cast<int32_t>(EnemyStateType::PursueState), std::make_unique<EnemyPursueState>());
    states.Add(static_cast<int32_t>(EnemyStateType::IdleState), std::make_unique<EnemyIdleState>());
    states.Add(static_cast<int32_t>(EnemyStateType::DeathState), std::make_unique<EnemyDeathState>());
    states.Add(static_cast<int32_t>(EnemyStateType::AttackState), std::make_unique<EnemyAttacktState>());
    states.Add(static_cast<int32_t>(EnemyStateType::WaitAttackState), std::make_unique<EnemyWaitAttackState>());
    // Runs after all the adds, so an OnInit already finds the whole table filled.
    states.ForEach([owner](int32_t, EnemyState& state) { state.Init(owner); });
}

bool EnemyFsm::SwitchState(EnemyStateType enemyStateType) {
    // The guard is given a state and the monster; the result tells the caller whether the switch
    // took place.
    return states.Switch(static_cast<int32_t>(enemyStateType),
                         [this](const EnemyState& state) { return UnitController::CheckEnemyCondition(state, *host); });
}

bool EnemyFsm::IsIn(EnemyStateType stateType) const {
    const EnemyState* current = states.Current();
    // Before the first switch there is no current state, and the answer is false for any id.
    return current != nullptr && current->StateType() == stateType;
}

} // namespace bb
