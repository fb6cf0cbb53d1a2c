#pragma once

#include <cstdint>

namespace bb {

// How a unit attacks; BattleAgentBasic.AtkType holds the value.
enum class AttackType : int32_t {
    None = 0,
    MeleeAtk = 1,
    RemoteAtk = 2,
    ProjectileAtk = 3,
    Skill = 4,
};

} // namespace bb
