/*
 * Answers whether a unit may enter a given state and carries out the steps that units share while
 * they pursue, defend, turn or get hit. The guards only read: they weigh the host's Hp, its
 * targets and the state's number and change nothing. The steps write to the host's record or
 * AttackTarget, ask its state machine for a new state, and report movement, turning and hits
 * through EventMgr. A pursuit sets the AttackTarget that the attack guards ask for afterwards.
 */
#include "Core/Logic/Battle/Unit/UnitController.h"

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Monster/Fsm/EnemyFsm.h"
#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/SearchAtkTarget/CalTargetPos.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Share/Common/Mathf.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <limits>

namespace bb {
namespace {

// 180 divided by pi: a quarter turn of 1.5708 radians becomes 90 degrees.
constexpr float kRad2Deg = 57.29578f;

} // namespace

bool UnitController::CheckPlayerCondition(const PlayerStateBase& state, const PlayerUnit& host) {
    const bool live = UnitBase::IsLive(&host);
    switch (state.StateType()) {
    case PlayerStateType::PursueState:
        // Target() returns a temporary strong reference that lasts to the end of this expression,
        // so the raw pointer stays valid during the test.
        return live && UnitBase::IsLive(host.Target().get());
    case PlayerStateType::DefenceState:
    case PlayerStateType::AttackState:
    case PlayerStateType::ReadyAttack:
        // Weaker than the pursue test: expired() only tells whether the target object is gone. A
        // target at Hp 0 that is still registered passes, and PlayerDefenceUpdate is the step that
        // notices its death.
        return !host.AttackTarget.expired() && live;
    case PlayerStateType::IdleState:
    case PlayerStateType::MoveState:
    case PlayerStateType::FreezeState:
    case PlayerStateType::PlayerControlAtk:
    case PlayerStateType::PlayerControlMove:
        return live;
    case PlayerStateType::DeathState:
        return true;
    // This state is refused for a live and a dead hero alike, as is a value outside the list.
    case PlayerStateType::BeheadState:
        break;
    }
    return false;
}

bool UnitController::CheckEnemyCondition(const EnemyState& state, const MonsterUnit& host) {
    // The state goes in as a plain number because the monster and the boss kinds have separate
    // enums. With false as the last argument, number 6 is refused for a monster.
    return CheckEnemyKindCondition(static_cast<int32_t>(state.StateType()), host, host.PatrolTarget.lock().get(),
                                   false);
}

bool UnitController::CheckBossCondition(const BossState& state, const BossUnit& host) {
    return CheckEnemyKindCondition(static_cast<int32_t>(state.StateType()), host, host.PatrolTarget.lock().get(), true);
}

bool UnitController::CheckFrozenBossCondition(const FrozenBossState& state, const FrozenBossUnit& host) {
    return CheckEnemyKindCondition(static_cast<int32_t>(state.StateType()), host, host.PatrolTarget.lock().get(), true);
}

bool UnitController::CheckSkillBossCondition(const SkillBossState& state, const SkillBossUnit& host) {
    return CheckEnemyKindCondition(static_cast<int32_t>(state.StateType()), host, host.PatrolTarget.lock().get(), true);
}

bool UnitController::CheckEnemyKindCondition(int32_t stateType, const UnitBase& host, const UnitBase* patrolTarget,
                                             bool hasWaitState) {
    const bool live = UnitBase::IsLive(&host);
    switch (static_cast<EnemyStateType>(stateType)) {
    case EnemyStateType::AttackState:
    case EnemyStateType::WaitAttackState:
        return !host.AttackTarget.expired() && live;
    case EnemyStateType::DeathState:
        return true;
    case EnemyStateType::IdleState:
        return live;
    case EnemyStateType::PursueState:
        return live && UnitBase::IsLive(patrolTarget);
    }
    // Tested outside the switch because only callers passing hasWaitState know this number. A live
    // boss asking for 6 gets true, a monster asking for 6 gets false, and an unknown number such
    // as 9 gets false for both.
    constexpr int32_t kWaitState = 6;
    return hasWaitState && stateType == kWaitState && live;
}

// Both units need a record, since it is read without a test. Only a null target ends the step
// early; a target's Hp is not looked at here.
void UnitController::PursueUpdate(const std::shared_ptr<UnitBase>& hostPatrolTarget, UnitBase& host) {
    if (hostPatrolTarget == nullptr) {
        return;
    }
    const UnitData& data = *host.unitData;
    const UnitData& target = *hostPatrolTarget->unitData;
    const float distance = Vector3::Magnitude(target.Pos - data.Pos);
    // Sent before the range test, so the target's position also goes out in the step in which the
    // host arrives.
    EventMgr::Instance().Dispatch(EEventType::UnitUpdateMoveTarget, data.Id, Boxed(target.Pos));
    if (distance > CalTargetPos::StopDis(data.AttackRange, data.bodyX, target.bodyX)) {
        return;
    }
    // Set before the switch below, because the guard of the wait-attack state demands an unexpired
    // AttackTarget.
    host.AttackTarget = hostPatrolTarget;
    // The unit kinds have no common state machine type, so the host is tried as each kind in turn.
    // A host that is none of the three keeps its state and only gains the target.
    if (auto* monster = dynamic_cast<MonsterUnit*>(&host); monster != nullptr && monster->fsm != nullptr) {
        monster->fsm->SwitchState(EnemyStateType::WaitAttackState);
    } else if (auto* boss = dynamic_cast<BossUnit*>(&host); boss != nullptr && boss->fsm != nullptr) {
        boss->fsm->SwitchState(BossStateType::WaitAttackState);
    } else if (auto* freezer = dynamic_cast<FrozenBossUnit*>(&host); freezer != nullptr && freezer->fsm != nullptr) {
        freezer->fsm->SwitchState(FrozenBossStateType::WaitAttackState);
    }
}

// With a striking distance of 2 and a patrol range of 10, a target at 1.5 changes nothing, one at
// 5 starts a pursuit and one at 12 sends the hero to idle. Exactly 2 still counts as in reach and
// exactly 10 as worth following.
void UnitController::PlayerDefenceUpdate(PlayerUnit& host) {
    const std::shared_ptr<UnitBase> target = host.Target();
    if (!UnitBase::IsLive(target.get())) {
        host.AttackTarget.reset();
        host.fsm->SwitchState(PlayerStateType::IdleState);
        return;
    }
    const float distance = host.DistanceTo(*target);
    const float patrolRange = host.unitData->PatrolRange;
    if (distance > host.StrikingDistance(*target) && distance <= patrolRange) {
        host.fsm->SwitchState(PlayerStateType::PursueState);
    } else if (distance > patrolRange) {
        host.fsm->SwitchState(PlayerStateType::IdleState);
    }
}

void UnitController::UnitRotate(UnitBase& host) {
    const std::shared_ptr<UnitBase> target = host.Target();
    if (target == nullptr) {
        return;
    }
    Vector3 v = target->unitData->Pos - host.unitData->Pos;
    v.y = 0;
    v = Vector3::Normalize(v);
    // The x part comes first, so yaw is 0 along +z and grows towards +x. An offset of (3, 2, 0)
    // flattens and normalises to (1, 0, 0), which gives 90 degrees.
    const float yaw = Mathf::Atan2(v.x, v.z) * kRad2Deg;
    EventMgr::Instance().Dispatch(EEventType::UnitRotate, host.unitData->Id, Boxed(Vector3(0, yaw, 0)));
}

void UnitController::UnitBeAttacked(UnitBase& host, int32_t harm, UnitBase* attackFrom) {
    // A unit already dead takes no further harm and sends neither event, so several hits in one
    // tick do not report it again.
    if (host.IsDeath()) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    if (attackFrom != nullptr) {
        bus.Dispatch(EEventType::BeforeAttacked, std::string_view(attackFrom->unitData->AtkSoundRes));
    }
    SubtractHp(*host.unitData, harm);
    // Sent after the subtraction, so a handler that looks up the unit finds its reduced Hp.
    bus.Dispatch(EEventType::UnitAttacked, host.unitData->Id, harm);
}

void UnitController::SubtractHp(UnitData& data, int32_t harm) {
    // Widened to 64 bits first, so the difference itself cannot overflow. Hp 10 with harm 25 gives
    // -15, which is kept and counts as dead; there is no floor at 0.
    const int64_t hp = static_cast<int64_t>(data.Hp) - harm;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    data.Hp = static_cast<int32_t>(hp < lo ? lo : (hp > hi ? hi : hp));
}

} // namespace bb
