/*
 * Follows a target until the hero can strike it, reporting its position to the bus at each step.
 * In reach, a defence request is tried first and otherwise the hero gets ready to attack; beyond
 * the patrol range the hero gives up and goes idle. The button handlers live from entry to exit
 * and record the request in attackToDefence.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerPursueState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerPursueState::OnInit() {
    playerStateType = PlayerStateType::PursueState;
    IsUpdateEnable = true;
}

void PlayerPursueState::EnterState() {
    EventMgr& bus = EventMgr::Instance();
    // With the target already gone, the begin event is skipped, but the handlers are still
    // registered and the first step searches again.
    if (const std::shared_ptr<UnitBase> target = host->Target()) {
        bus.Dispatch(EEventType::PlayerBeginPursue, Boxed(target->unitData->Pos));
    }
    bus.Register<&PlayerPursueState::OnPointerDownDefence>(EEventType::PointerDownDefence, this);
    bus.Register<&PlayerPursueState::OnPointerUpDefence>(EEventType::PointerUPDefence, this);
}

void PlayerPursueState::Update() {
    std::shared_ptr<UnitBase> target = host->Target();
    if (target == nullptr) {
        // The target left the battle: the pursuit goes on after the next enemy
        // in range, else the hero stands and looks out for one.
        target = host->SearchTarget();
        if (target == nullptr) {
            host->fsm->SwitchState(PlayerStateType::IdleState);
            return;
        }
    }
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::UnitUpdateMoveTarget, host->unitData->Id, Boxed(target->unitData->Pos));
    const float distance = host->DistanceTo(*target);
    // Between striking distance and PatrolRange neither branch applies, and the pursuit simply
    // goes on.
    if (distance <= host->StrikingDistance(*target)) {
        bus.Dispatch(EEventType::CameraSwitch, true);
        // A true result counts as the defence request being taken, so ready-attack is not
        // requested on top of it.
        if (!host->CheckDefence()) {
            host->fsm->SwitchState(PlayerStateType::ReadyAttack);
        }
    } else if (distance > host->unitData->PatrolRange) {
        // Giving up also forgets the target, so the next pursuit cannot resume with it unless it
        // is found again.
        host->AttackTarget.reset();
        host->fsm->SwitchState(PlayerStateType::IdleState);
    }
}

void PlayerPursueState::ExitState() {
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::PlayerEndPursue);
    bus.Unregister<&PlayerPursueState::OnPointerDownDefence>(EEventType::PointerDownDefence, this);
    bus.Unregister<&PlayerPursueState::OnPointerUpDefence>(EEventType::PointerUPDefence, this);
}

void PlayerPursueState::OnPointerDownDefence(CoreEvent&) {
    EventMgr::Instance().Dispatch(EEventType::DefCountDown);
    host->attackToDefence = true;
}

void PlayerPursueState::OnPointerUpDefence(CoreEvent&) {
    // A press released before the hero is in reach leaves no request behind.
    host->attackToDefence = false;
}

} // namespace bb
