#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

// Joystick move (10): the player steers the hero; a released joystick within
// the hero's attack range of the skill boss starts a swing.
class PlayerControlMoveState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;

    // Which animation event was sent last, so each is sent once per change.
    bool isPlayRunAnim = false;
    bool isPlayIdleAnim = false;
};

} // namespace bb
