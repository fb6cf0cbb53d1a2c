#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"

namespace bb {

// Attack (4): one timed attack; leaving the state at any time cuts it short.
class EnemyAttacktState final : public EnemyState {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;
};

} // namespace bb
