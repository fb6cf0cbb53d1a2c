#pragma once

#include "Core/Logic/Battle/Player/Fsm/PlayerStateBase.h"

namespace bb {

// Death (2): announces the death and records the hero's removal; never stepped, never left. The battle is lost at the
// end of the tick.
class PlayerDeathState final : public PlayerStateBase {
public:
    void OnInit() override;
    void EnterState() override;
};

} // namespace bb
