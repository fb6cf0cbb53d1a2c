#pragma once

#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossState.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/Battle/Unit/EnemyKindStates.h"

namespace bb {

// Pursue (1): nothing until the player's first joystick move; then walks
// after the hero and, at striking distance, attacks at once (no wait).
class SkillBossPursueState final : public KindPursueState<SkillBossState> {
public:
    void Update() override;
};

} // namespace bb
