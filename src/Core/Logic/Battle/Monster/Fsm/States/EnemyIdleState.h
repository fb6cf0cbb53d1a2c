#pragma once

#include "Core/Logic/Battle/Monster/Fsm/EnemyState.h"

namespace bb {

// Idle (2): one search for the hero at entry; an idle monster that found
// nobody stays idle (its step does nothing).
class EnemyIdleState final : public EnemyState {
public:
    void OnInit() override;
    void EnterState() override;
};

} // namespace bb
