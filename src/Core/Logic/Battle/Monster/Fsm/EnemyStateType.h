#pragma once

#include <cstdint>

namespace bb {

// The monster's state ids; the boss kinds use the same values (and add 6, wait).
enum class EnemyStateType : int32_t {
    PursueState = 1,
    IdleState = 2,
    DeathState = 3,
    AttackState = 4,
    WaitAttackState = 5,
};

} // namespace bb
