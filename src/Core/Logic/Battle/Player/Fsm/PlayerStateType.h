#pragma once

#include <cstdint>

namespace bb {

// The hero's state ids. No state exists for BeheadState and nothing enters
// it; only the freeze test names it.
enum class PlayerStateType : int32_t {
    IdleState = 1,
    DeathState = 2,
    MoveState = 3,
    AttackState = 4,
    PursueState = 5,
    ReadyAttack = 6,
    DefenceState = 7,
    FreezeState = 8,
    BeheadState = 9,
    PlayerControlMove = 10,
    PlayerControlAtk = 11,
};

} // namespace bb
