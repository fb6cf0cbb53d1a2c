#pragma once

#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Logic/Battle/SearchAtkTarget/CalTargetPos.h"
#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <cstdint>
#include <memory>

namespace bb {

// The steps the three boss kinds share with the monster's pattern, written
// once for any enemy unit Host with a state machine `fsm` (whose SwitchState
// takes Host::StateType, with the monster's ids), a `PatrolTarget` and its
// record. Each kind's states call these; what differs between the kinds
// (the attack, the rest) stays in their own states.
template <class Host>
struct EnemyKindSteps {
    using S = typename Host::StateType;

    // Idle entry: the one search for the hero within the patrol range, then
    // pursue, which the guard refuses when nobody was found.
    static void EnterIdle(Host& host) {
        const UnitData& data = *host.unitData;
        EventMgr::Instance().Dispatch(EEventType::UnitIdle, data.Id);
        host.PatrolTarget = SearchAtkTarget::SearchPlayer(data.Pos, data.PatrolRange);
        host.fsm->SwitchState(S::PursueState);
    }

    static void EnterPursue(Host& host) {
        if (const std::shared_ptr<UnitBase> target = host.PatrolTarget.lock()) {
            EventMgr::Instance().Dispatch(EEventType::UnitWalk, host.unitData->Id, Boxed(target->unitData->Pos));
        }
    }

    static void ExitPursue(Host& host) { EventMgr::Instance().Dispatch(EEventType::UnitStopMove, host.unitData->Id); }

    static void EnterDeath(Host& host) {
        const int64_t id = host.unitData->Id;
        EventMgr::Instance().Dispatch(EEventType::UnitDie, id);
        EventMgr::Instance().Dispatch(EEventType::RemoveAgentView, id);
        if (BattleScene* scene = BattleScene::Instance()) {
            scene->RemoveBoss(id);
        }
    }

    // Returns the moment the wait ends.
    static int32_t EnterWaitAttack(Host& host) {
        const int32_t endWaitTime = LogicTimeHelper::GetTimeNowMillis() + host.unitData->AtkWaitTime;
        EventMgr::Instance().Dispatch(EEventType::UnitIdle, host.unitData->Id);
        return endWaitTime;
    }

    static void UpdateWaitAttack(Host& host, int32_t endWaitTime) {
        if (!UnitBase::IsLive(host.Target().get())) {
            host.AttackTarget.reset();
            host.fsm->SwitchState(S::IdleState);
            return;
        }
        if (LogicTimeHelper::GetTimeNowMillis() >= endWaitTime) {
            host.fsm->SwitchState(S::AttackState);
        }
    }

    // The wait state (6), which nothing enters: at striking distance of the
    // patrol target, take it and wait to attack.
    static void UpdateWait(Host& host) {
        const std::shared_ptr<UnitBase> target = host.PatrolTarget.lock();
        if (target == nullptr) {
            return;
        }
        const UnitData& data = *host.unitData;
        const float distance = Vector3::Magnitude(target->unitData->Pos - data.Pos);
        if (distance <= CalTargetPos::StopDis(data.AttackRange, data.bodyX, target->unitData->bodyX)) {
            host.AttackTarget = target;
            host.fsm->SwitchState(S::WaitAttackState);
        }
    }

    // The first two tests of an attack step: a target gone or dead, or one
    // farther than giveUpRange, ends the attack (to idle). True when it did.
    static bool GiveUpAttack(Host& host, float giveUpRange, const std::shared_ptr<UnitBase>& target) {
        if (!UnitBase::IsLive(target.get())) {
            host.AttackTarget.reset();
            host.fsm->SwitchState(S::IdleState);
            return true;
        }
        if (Vector3::Magnitude(target->unitData->Pos - host.unitData->Pos) > giveUpRange) {
            host.fsm->SwitchState(S::IdleState);
            return true;
        }
        return false;
    }

    // A hit: ignored once dead; the lethal one runs beforeDeath (the boss's
    // HideDefBtnTips), the switch to death and pays the kill coin, once.
    template <class BeforeDeath>
    static void BeAttacked(Host& host, int32_t harm, UnitBase* attackFrom, BeforeDeath&& beforeDeath) {
        if (host.IsDeath()) {
            return;
        }
        UnitController::UnitBeAttacked(host, harm, attackFrom);
        if (host.unitData->Hp > 0) {
            return;
        }
        beforeDeath();
        if (host.fsm != nullptr) {
            host.fsm->SwitchState(S::DeathState);
        }
        if (BattleScene* scene = BattleScene::Instance(); scene != nullptr && scene->killCoinManager != nullptr) {
            scene->killCoinManager->CreateKillCoin(host.unitData->Pos, *host.unitData);
        }
    }

    static void CheckMove(Host& host) {
        if (host.fsm != nullptr && host.fsm->IsIn(S::PursueState)) {
            EventMgr::Instance().Dispatch(EEventType::PlayMoveAnim, host.unitData->Id);
        }
    }
};

} // namespace bb
