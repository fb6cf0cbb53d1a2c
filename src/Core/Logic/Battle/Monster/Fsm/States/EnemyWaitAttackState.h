#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"

#include <cstdint>

namespace bb {

// Wait-attack (5): the pause of AtkWaitTime before each attack; the distance
// is not tested here.
class EnemyWaitAttackState final : public EnemyState {
public:
    void OnInit() override;
    void EnterState() override;
    void Update() override;

    int32_t endWaitTime = 0;
};

} // namespace bb
