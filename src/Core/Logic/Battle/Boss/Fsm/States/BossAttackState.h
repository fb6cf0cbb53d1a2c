#pragma once

#include "Core/Logic/Battle/Boss/Fsm/BossState.h"

namespace bb {

// Attack (4): one attack by AttackType; leaving the state at any time cuts it
// short. The boss gives up when the hero is farther than the hero's own
// patrol range.
class BossAttackState final : public BossState {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;
};

} // namespace bb
