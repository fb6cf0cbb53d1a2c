/*
 * Has the monster walk after its patrol target: entry and exit announce the walk and its stop, and
 * each step is left to UnitController::PursueUpdate.
 */
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyPursueState.h"

#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void EnemyPursueState::OnInit() {
    enemyStateType = EnemyStateType::PursueState;
    IsUpdateEnable = true;
}

void EnemyPursueState::EnterState() {
    // PatrolTarget is a weak reference; if its unit is gone, no walk event is sent.
    if (const std::shared_ptr<UnitBase> target = host->PatrolTarget.lock()) {
        EventMgr::Instance().Dispatch(EEventType::UnitWalk, host->unitData->Id, Boxed(target->unitData->Pos));
    }
}

void EnemyPursueState::ExitState() {
    EventMgr::Instance().Dispatch(EEventType::UnitStopMove, host->unitData->Id);
}

void EnemyPursueState::Update() {
    UnitController::PursueUpdate(host->PatrolTarget.lock(), *host);
}

} // namespace bb
