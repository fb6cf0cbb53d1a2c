#pragma once

#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossState.h"

namespace bb {

// Attack (4): one freezing attack, held while the hero stays frozen; the
// freezing boss gives up beyond its own patrol range.
class FrozenBossAttackState final : public FrozenBossState {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;
};

} // namespace bb
