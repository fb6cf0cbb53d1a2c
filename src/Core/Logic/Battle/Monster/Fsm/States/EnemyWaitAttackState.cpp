/*
 * Holds the monster for its AtkWaitTime and then starts the attack, unless the target dies first,
 * which sends it back to idle.
 */
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyWaitAttackState.h"

#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void EnemyWaitAttackState::OnInit() {
    enemyStateType = EnemyStateType::WaitAttackState;
    IsUpdateEnable = true;
}

void EnemyWaitAttackState::EnterState() {
    // A deadline on the logic clock: entry at 5000 with an AtkWaitTime of 800 gives 5800, and the
    // first step at or after 5800 attacks.
    endWaitTime = LogicTimeHelper::GetTimeNowMillis() + host->unitData->AtkWaitTime;
    EventMgr::Instance().Dispatch(EEventType::UnitIdle, host->unitData->Id);
}

void EnemyWaitAttackState::Update() {
    if (!UnitBase::IsLive(host->Target().get())) {
        host->AttackTarget.reset();
        host->fsm->SwitchState(EnemyStateType::IdleState);
        return;
    }
    if (LogicTimeHelper::GetTimeNowMillis() >= endWaitTime) {
        host->fsm->SwitchState(EnemyStateType::AttackState);
    }
}

} // namespace bb
