#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"

namespace bb {

// Pursue (1): walks after the patrol target until striking distance; never
// gives up by itself.
class EnemyPursueState final : public EnemyState {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;
};

} // namespace bb
