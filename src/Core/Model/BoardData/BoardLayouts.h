#pragma once

#include "Core/Model/BoardData/BoardData.h"

#include <cstdint>
#include <vector>

namespace bb {

// The seven board layouts, each the outline of a sword on the 9 x 10 grid.
// They are part of the game, not of the tables: the board manager builds its
// boards from them and the saved record is checked against them on load.
class BoardLayouts {
public:
    static constexpr int32_t kCount = 7;

    // The cells of layout id (1..7), column by column; empty for other ids.
    static const std::vector<BoardData::Cell>& Cells(int32_t id);
    // True when (x, y) is a cell of layout id.
    static bool Contains(int32_t id, int32_t x, int32_t y);
};

} // namespace bb
