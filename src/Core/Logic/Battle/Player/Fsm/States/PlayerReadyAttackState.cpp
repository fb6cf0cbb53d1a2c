/*
 * Drives the hero's wait for a press of the attack button. Entering subscribes the two button
 * handlers to the event bus and announces idle, and leaving drops both. An attack press leads to
 * the attack state only with a target in striking distance, while a defence press switches at
 * once. Updates are left to the shared defence routine in UnitController.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerReadyAttackState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerReadyAttackState::OnInit() {
    playerStateType = PlayerStateType::ReadyAttack;
    IsUpdateEnable = true;
}

void PlayerReadyAttackState::EnterState() {
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&PlayerReadyAttackState::OnInputAttack>(EEventType::InputAttack, this);
    bus.Register<&PlayerReadyAttackState::OnPointerDownDefence>(EEventType::PointerDownDefence, this);
    bus.Dispatch(EEventType::UnitIdle, host->unitData->Id);
}

void PlayerReadyAttackState::Update() {
    UnitController::PlayerDefenceUpdate(*host);
}

void PlayerReadyAttackState::ExitState() {
    EventMgr& bus = EventMgr::Instance();
    // Mirrors EnterState pair for pair; a handler left registered would still switch states while
    // another state is active.
    bus.Unregister<&PlayerReadyAttackState::OnInputAttack>(EEventType::InputAttack, this);
    bus.Unregister<&PlayerReadyAttackState::OnPointerDownDefence>(EEventType::PointerDownDefence, this);
}

void PlayerReadyAttackState::OnInputAttack(CoreEvent&) {
    const std::shared_ptr<UnitBase> target = host->Target();
    // The range is tested at the moment of the press, so a press with no target or one out of
    // reach is dropped, not queued.
    if (target != nullptr && host->DistanceTo(*target) <= host->StrikingDistance(*target)) {
        host->fsm->SwitchState(PlayerStateType::AttackState);
    }
}

void PlayerReadyAttackState::OnPointerDownDefence(CoreEvent&) {
    EventMgr::Instance().Dispatch(EEventType::DefCountDown);
    host->fsm->SwitchState(PlayerStateType::DefenceState);
}

} // namespace bb
