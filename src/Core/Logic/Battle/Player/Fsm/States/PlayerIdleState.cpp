#include "Core/Logic/Battle/Player/Fsm/States/PlayerIdleState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"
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
    const UnitData& data = *host->unitData;
    std::shared_ptr<UnitBase> found = SearchAtkTarget::SearchMonster(data.Pos, data.PatrolRange);
    host->AttackTarget = found;
    if (found != nullptr) {
        host->fsm->SwitchState(PlayerStateType::PursueState);
    }
}

} // namespace bb
