/*
 * Numbers the kinds of battle; None means no battle is current.
 */
#pragma once

#include <cstdint>

namespace bb {

enum class GameType : int32_t {
    None = 0,
    GameLevel = 1,
};

} // namespace bb
