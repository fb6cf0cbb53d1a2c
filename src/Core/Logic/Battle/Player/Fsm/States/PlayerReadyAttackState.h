#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

class CoreEvent;

// Ready-attack (6): at striking distance, waiting for the attack button; follows a target that steps away.
class PlayerReadyAttackState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;
    void ExitState() override;
    void OnInputAttack(CoreEvent& e);
    void OnPointerDownDefence(CoreEvent& e);
};

} // namespace bb
