/*
 * Builds the hero's states and passes switches through one guard. Init files each state in the
 * table under its numeric id and then gives it the hero; SwitchState finds the state by that id
 * and lets UnitController judge it against the hero. Init must run first, because the guard
 * dereferences host.
 */
#include "Core/Logic/Battle/Player/Fsm/PlayerFsm.h"

#include "Core/Logic/Battle/Player/Fsm/States/PlayerAttackState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerControlAtkState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerControlMoveState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerDeathState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerDefenceState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerIdleState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerMoveState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerPursueState.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerReadyAttackState.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Unit/UnitController.h"

#include <memory>

namespace bb {
namespace {

// The table takes ownership of the new state. The id has to equal the one T sets in its own
// OnInit: switching goes by the table's key, while IsIn compares the state's StateType.
template <class T>
void AddState(StateTable<PlayerStateBase>& states, PlayerStateType id) {
    states.Add(static_cast<int32_t>(id), std::make_unique<T>());
}

} // namespace

void PlayerFsm::Init(PlayerUnit* owner) {
    host = owner;
    AddState<PlayerIdleState>(states, PlayerStateType::IdleState);
    AddState<PlayerDeathState>(states, PlayerStateType::DeathState);
    AddState<PlayerAttackState>(states, PlayerStateType::AttackState);
    AddState<PlayerMoveState>(states, PlayerStateType::MoveState);
    AddState<PlayerControlMoveState>(states, PlayerStateType::PlayerControlMove);
    AddState<PlayerControlAtkState>(states, PlayerStateType::PlayerControlAtk);
    AddState<PlayerPursueState>(states, PlayerStateType::PursueState);
    AddState<PlayerReadyAttackState>(states, PlayerStateType::ReadyAttack);
    AddState<PlayerDefenceState>(states, PlayerStateType::DefenceState);
    AddState<PlayerFreezeState>(states, PlayerStateType::FreezeState);
    // This only binds and sets up the states; none is entered until SwitchState is called.
    states.ForEach([owner](int32_t, PlayerStateBase& state) { state.Init(owner); });
}

bool PlayerFsm::SwitchState(PlayerStateType stateType) {
    return states.Switch(static_cast<int32_t>(stateType), [this](const PlayerStateBase& state) {
        return UnitController::CheckPlayerCondition(state, *host);
    });
}

// With no current state, as after Release, the answer is false for every id.
bool PlayerFsm::IsIn(PlayerStateType stateType) const {
    const PlayerStateBase* current = states.Current();
    return current != nullptr && current->StateType() == stateType;
}

} // namespace bb
