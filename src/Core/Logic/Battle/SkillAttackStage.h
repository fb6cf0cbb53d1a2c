#pragma once

#include <cstdint>

namespace bb {

// Phases of a skill attack (BaseSkillComponent) and of a freezing attack
// (FrozenSkillComponent, which holds in SkillRelease while the hero is frozen).
enum class SkillAttackStage : int32_t {
    None = 0,
    SkillStartUp = 1,
    SkillRelease = 2,
    SkillRecovery = 3,
};

} // namespace bb
