#pragma once

#include <cstdint>

namespace bb {

// The registry group of a battle unit. Boss covers the boss, the freezing
// boss and the skill boss. No unit ever has the value 0.
enum class UnitType : int32_t {
    Player = 1,
    Enemy = 2,
    Boss = 3,
};

} // namespace bb
