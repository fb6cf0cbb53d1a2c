#pragma once

#include <cstdint>

namespace bb {

// The state of one board cell. The saved record writes it by name.
enum class BoardStateType : int32_t {
    NotUse = 0, // not part of the current layout
    CanUse = 1, // a free cell of the layout
    Used = 2,   // covered by a placed block
};

} // namespace bb
