#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"

#include <cstdint>

namespace bb {

// The rest (6) after a series of attacks: AfterSkillTime ms, reported at
// every step for the sleep bar, with the attack hint shown; it ends in an
// attack, or in idle when the hero is gone.
class SkillBossWaitState final : public SkillBossState {
public:
    void OnInit() override;
    void EnterState() override;
    void ExitState() override;
    void Update() override;

    int32_t startAttackTime = 0; // when the rest ends
};

} // namespace bb
