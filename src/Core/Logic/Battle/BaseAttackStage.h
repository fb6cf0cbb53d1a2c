#pragma once

#include <cstdint>

namespace bb {

// Phases of one attack of BaseAtkComponent. Damage is never entered: the hit
// moves the attack straight from start-up to recovery.
enum class BaseAttackStage : int32_t {
    None = 0,
    AttackStartUp = 1,
    Damage = 2,
    AttackRecovery = 3,
};

} // namespace bb
