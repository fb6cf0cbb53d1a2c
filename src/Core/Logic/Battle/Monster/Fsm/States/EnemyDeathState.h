#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"

namespace bb {

// Death (3): announces the death and records the removal; never stepped.
class EnemyDeathState final : public EnemyState {
public:
    void OnInit() override;
    void EnterState() override;
};

} // namespace bb
