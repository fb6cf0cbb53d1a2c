#pragma once

#include <cstdint>

namespace bb {

// The side a battle unit fights on. No unit ever has the value 0.
enum class CampType : int32_t {
    Friend = 1,
    Enemy = 2,
};

} // namespace bb
