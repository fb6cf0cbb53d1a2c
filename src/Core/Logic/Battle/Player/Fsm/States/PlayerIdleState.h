#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

// Idle (1): looks for an enemy within the patrol range (bosses first) at every step and pursues the one it finds.
class PlayerIdleState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;
};

} // namespace bb
