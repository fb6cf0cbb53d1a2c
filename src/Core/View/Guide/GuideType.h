#pragma once

#include <cstdint>

namespace bb {

// The tutorial's guides, in the order a new player meets them.
enum class GuideType : int32_t {
    GuideGoMain = 1, // from the settlement back to the board
    DrawBlock = 2,   // the first paid draw
    SpliceBlock = 3, // the sliding finger over the board
};

} // namespace bb
