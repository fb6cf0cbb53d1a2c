#pragma once

#include <cstdint>

namespace bb {

// How a battle ended (nothing ends one in a draw).
enum class BattleResult : int32_t {
    Win = 1,
    Fall = 2,
    Draw = 3,
};

} // namespace bb
