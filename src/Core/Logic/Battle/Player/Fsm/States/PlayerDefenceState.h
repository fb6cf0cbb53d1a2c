#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

class CoreEvent;

// Defence (7): the blocking stance while the defence button is held; hits and freezes are blocked.
class PlayerDefenceState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;
    void ExitState() override;
    void OnPointerUpDefence(CoreEvent& e);
};

} // namespace bb
