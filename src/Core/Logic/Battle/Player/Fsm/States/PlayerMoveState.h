#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

// Move (3): a scripted walk; the presentation walks the hero, and the arrival callback runs once the hero is within 1.1
// of the walk's end.
class PlayerMoveState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;
};

} // namespace bb
