/*
 * Times the boss's rest with an end moment fixed at entry and compared with the logic clock at
 * each step. The host's target is tested first, so a dead hero ends the rest early.
 */
#include "Core/Logic/Battle/SkillBoss/Fsm/States/SkillBossWaitState.h"

#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void SkillBossWaitState::OnInit() {
    stateType = SkillBossStateType::WaitState;
    IsUpdateEnable = true;
}

void SkillBossWaitState::EnterState() {
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::UnitIdle, host->unitData->Id);
    startAttackTime = LogicTimeHelper::GetTimeNowMillis() + host->unitData->AfterSkillTime;
    bus.Dispatch(EEventType::PlayAtkTips, host->unitData->Id);
}

void SkillBossWaitState::ExitState() {
    // Runs on both ways out and when the machine is released during a rest, so the hint does not
    // outlast the state.
    EventMgr::Instance().Dispatch(EEventType::StopAtkTips, host->unitData->Id);
}

void SkillBossWaitState::Update() {
    if (!UnitBase::IsLive(host->Target().get())) {
        host->AttackTarget.reset();
        host->fsm->SwitchState(SkillBossStateType::IdleState);
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    const int64_t id = host->unitData->Id;
    // Sends the time rested so far: with AfterSkillTime 3000 and entry at 10000, the end is 13000,
    // and at 11000 this gives 1000.
    bus.Dispatch(EEventType::UnitSleepProgress, id, now + host->unitData->AfterSkillTime - startAttackTime);
    if (now >= startAttackTime) {
        // Puts the progress back to 0 before the attack starts.
        bus.Dispatch(EEventType::UnitSleepProgress, id, int32_t{0});
        host->fsm->SwitchState(SkillBossStateType::AttackState);
    }
}

} // namespace bb
