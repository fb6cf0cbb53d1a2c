/*
 * Stands the hero idle and searches for an enemy at each step, asking for pursuit once one is
 * found.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerIdleState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerIdleState::OnInit() {
    playerStateType = PlayerStateType::IdleState;
    IsUpdateEnable = true;
}

void PlayerIdleState::EnterState() {
    EventMgr::Instance().Dispatch(EEventType::UnitIdle, host->unitData->Id);
}

void PlayerIdleState::Update() {
    // The result is only tested; pursuit reads its target from the hero.
    if (host->SearchTarget() != nullptr) {
        host->fsm->SwitchState(PlayerStateType::PursueState);
    }
}

} // namespace bb
