#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

class CoreEvent;

// Pursue (5): the presentation walks the hero after its target; at striking distance the hero waits for the attack
// button (or takes a pending defence request); beyond the patrol range it gives up.
class PlayerPursueState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;
    void ExitState() override;
    void OnPointerDownDefence(CoreEvent& e);
    void OnPointerUpDefence(CoreEvent& e);
};

} // namespace bb
