#pragma once

#include <cstdint>

namespace bb {

// The slots of the logic step driver, run in this order once per fixed step.
enum class GameLogicTickType : int32_t {
    TimeTick = 0,
    Input = 1,
    Max = 2, // the number of slots
};

} // namespace bb
