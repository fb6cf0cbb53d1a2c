/*
 * Steers the hero by joystick: each step reports the direction, then plays the run, or on a
 * released stick either swings at the skill boss or stands. It alternates with the joystick attack
 * state, which comes back here when its swing ends or the stick moves.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerControlMoveState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerControlMoveState::OnInit() {
    playerStateType = PlayerStateType::PlayerControlMove;
    IsUpdateEnable = true;
}

void PlayerControlMoveState::EnterState() {
    // With both flags cleared, the first step sends its animation event whichever way the stick
    // is, unless it goes for a swing.
    isPlayRunAnim = false;
    isPlayIdleAnim = false;
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::PlayerBeginControlMove, host->unitData->Id);
    bus.Dispatch(EEventType::CloseBattleBtn);
}

void PlayerControlMoveState::Update() {
    EventMgr& bus = EventMgr::Instance();
    const int64_t id = host->unitData->Id;
    const Vector2 direction = host->moveDirection;
    bus.Dispatch(EEventType::PlayerControlMoving, id, direction.x, direction.y);
    if (direction == Vector2::zero()) {
        // The body widths are not added here: the hero swings only when the
        // boss's centre is within its attack range.
        const std::shared_ptr<UnitBase> boss = host->skillBossUnit.lock();
        // The return skips the idle event, so a hero in reach goes for the swing without being
        // told to stand first.
        if (boss != nullptr && host->DistanceTo(*boss) <= host->unitData->AttackRange) {
            host->fsm->SwitchState(PlayerStateType::PlayerControlAtk);
            return;
        }
        if (!isPlayIdleAnim) {
            bus.Dispatch(EEventType::UnitIdle, id);
            isPlayRunAnim = false;
            isPlayIdleAnim = true;
        }
        return;
    }
    if (!isPlayRunAnim) {
        bus.Dispatch(EEventType::PlayMoveAnim, id);
        isPlayRunAnim = true;
        isPlayIdleAnim = false;
    }
    BattleLevelManager* level = BattleLevelManager::Instance();
    // The first step with a non-zero direction clears the flag, so the steps after it do not close
    // the prompt again.
    if (level != nullptr && level->IsFirstMove) {
        level->IsFirstMove = false;
        bus.Dispatch(EEventType::CloseJoystickPrompt);
    }
}

void PlayerControlMoveState::ExitState() {
    EventMgr::Instance().Dispatch(EEventType::PlayerEndControlMove, host->unitData->Id);
}

} // namespace bb
