#include "Core/Logic/Battle/Player/Fsm/States/PlayerAttackState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerAttackState::OnInit() {
    playerStateType = PlayerStateType::AttackState;
    IsUpdateEnable = true;
}

void PlayerAttackState::EnterState() {
    host->baseAtkComponent->StartAtk();
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&PlayerAttackState::OnPointerDownDefence>(EEventType::PointerDownDefence, this);
    bus.Register<&PlayerAttackState::OnPointerUpDefence>(EEventType::PointerUPDefence, this);
}

void PlayerAttackState::Update() {
    std::shared_ptr<UnitBase> target = host->Target();
    if (!UnitBase::IsLive(target.get())) {
        // A swing in progress goes on against the next enemy in range.
        target = host->SearchTarget();
        if (target == nullptr) {
            host->fsm->SwitchState(PlayerStateType::IdleState);
            return;
        }
    }
    if (host->baseAtkComponent->GetBaseAttackStage() == BaseAttackStage::AttackRecovery) {
        host->CheckDefence();
    }
    // Runs even when the request just switched to defence: the hero can still
    // give up a target beyond its patrol range, and the component, reset by
    // the attack's exit, then does nothing.
    if (host->DistanceTo(*target) > host->unitData->PatrolRange) {
        host->fsm->SwitchState(PlayerStateType::IdleState);
    } else {
        host->baseAtkComponent->Update();
    }
}

void PlayerAttackState::ExitState() {
    host->baseAtkComponent->Reset();
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&PlayerAttackState::OnPointerDownDefence>(EEventType::PointerDownDefence, this);
    bus.Unregister<&PlayerAttackState::OnPointerUpDefence>(EEventType::PointerUPDefence, this);
}

void PlayerAttackState::OnPointerDownDefence(CoreEvent&) {
    EventMgr::Instance().Dispatch(EEventType::DefCountDown);
    host->attackToDefence = true;
}

void PlayerAttackState::OnPointerUpDefence(CoreEvent&) {
    host->attackToDefence = false;
}

} // namespace bb
