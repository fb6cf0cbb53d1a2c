/*
 * Keeps the hero in the blocking stance: entry raises the defence flag, exit lowers it, and each
 * step is left to UnitController. Releasing the button asks for the ready-attack state.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerDefenceState.h"

#include "Core/Logic/Battle/AttackTiming.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void PlayerDefenceState::OnInit() {
    playerStateType = PlayerStateType::DefenceState;
    IsUpdateEnable = true;
}

void PlayerDefenceState::EnterState() {
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&PlayerDefenceState::OnPointerUpDefence>(EEventType::PointerUPDefence, this);
    bus.Dispatch(EEventType::UnitDefence, host->unitData->Id, AttackTiming::SpeedRatio(*host->unitData, 100.0f));
    host->defenceStateTyp = DefenceStateTyp::Defence;
}

void PlayerDefenceState::Update() {
    UnitController::PlayerDefenceUpdate(*host);
}

void PlayerDefenceState::ExitState() {
    // The flag drops before ExitDefence goes out, so a handler run by that event finds the hero no
    // longer defending.
    host->defenceStateTyp = DefenceStateTyp::None;
    EventMgr& bus = EventMgr::Instance();
    bus.Dispatch(EEventType::ExitDefence, host->unitData->Id);
    bus.Unregister<&PlayerDefenceState::OnPointerUpDefence>(EEventType::PointerUPDefence, this);
}

void PlayerDefenceState::OnPointerUpDefence(CoreEvent&) {
    // An accepted switch runs ExitState, so this handler is unregistered during its own call.
    host->fsm->SwitchState(PlayerStateType::ReadyAttack);
}

} // namespace bb
