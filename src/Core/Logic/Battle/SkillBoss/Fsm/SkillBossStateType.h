#pragma once

#include <cstdint>

namespace bb {

// The skill boss's state ids: the monster's, and 6, the rest after a series
// of skill attacks.
enum class SkillBossStateType : int32_t {
    PursueState = 1,
    IdleState = 2,
    DeathState = 3,
    AttackState = 4,
    WaitAttackState = 5,
    WaitState = 6,
};

} // namespace bb
