#pragma once

#include <cstdint>

namespace bb {

// Part of the table definitions; no table uses it.
enum class EQuality : int32_t {
    WHITE = 1,
    BLUE = 2,
    PURPLE = 3,
    RED = 4,
};

} // namespace bb
