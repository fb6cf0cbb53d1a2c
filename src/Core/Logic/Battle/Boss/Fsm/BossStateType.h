#pragma once

#include <cstdint>

namespace bb {

// The BossUnit's state ids: the monster's, and 6, a wait state nothing enters.
enum class BossStateType : int32_t {
    PursueState = 1,
    IdleState = 2,
    DeathState = 3,
    AttackState = 4,
    WaitAttackState = 5,
    WaitState = 6,
};

} // namespace bb
