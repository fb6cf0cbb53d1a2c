#pragma once

#include <cstdint>

namespace bb {

// Defence exactly while the hero's defence state is current: hits and freezes
// are then blocked.
enum class DefenceStateTyp : int32_t {
    None = 0,
    Defence = 1,
};

} // namespace bb
