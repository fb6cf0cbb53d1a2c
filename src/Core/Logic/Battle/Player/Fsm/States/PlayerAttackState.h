#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

class CoreEvent;

// Attack (4): one swing per attack press. A defence press during the swing is taken once the hit has landed.
class PlayerAttackState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;
    void ExitState() override;
    void OnPointerDownDefence(CoreEvent& e);
    void OnPointerUpDefence(CoreEvent& e);
};

} // namespace bb
