/*
 * Waits for the hero to come near moveTargetPos, then runs the arrival callback; entry also drops
 * the attack target.
 */
#include "Core/Logic/Battle/Player/Fsm/States/PlayerMoveState.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <functional>

namespace bb {
namespace {

constexpr float kArrivalDistance = 1.1f;

} // namespace

void PlayerMoveState::OnInit() {
    playerStateType = PlayerStateType::MoveState;
    IsUpdateEnable = true;
}

void PlayerMoveState::EnterState() {
    EventMgr::Instance().Dispatch(EEventType::PlayMoveAnim, host->unitData->Id);
    host->AttackTarget.reset();
}

void PlayerMoveState::Update() {
    if (Vector3::Magnitude(host->moveTargetPos - host->unitData->Pos) >= kArrivalDistance) {
        return;
    }
    // A copy: the callback may order the next walk, which replaces it.
    const std::function<void()> arrived = host->arriveTargetPosAction;
    // Nothing here leaves the state, so the callback runs again at each step within range until it
    // is replaced or cleared, the target moves or the state changes.
    if (arrived) {
        arrived();
    }
}

} // namespace bb
