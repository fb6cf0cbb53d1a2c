/*
 * Searches once for a player on entry and requests pursuit straight away.
 */
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyIdleState.h"

#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void EnemyIdleState::OnInit() {
    enemyStateType = EnemyStateType::IdleState;
    IsUpdateEnable = true;
}

void EnemyIdleState::EnterState() {
    const UnitData& data = *host->unitData;
    EventMgr::Instance().Dispatch(EEventType::UnitIdle, data.Id);
    host->PatrolTarget = SearchAtkTarget::SearchPlayer(data.Pos, data.PatrolRange);
    // The request does not look at the search result, so PatrolTarget has to be stored before it.
    host->fsm->SwitchState(EnemyStateType::PursueState);
}

} // namespace bb
