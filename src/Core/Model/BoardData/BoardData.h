#pragma once

#include "Core/Model/Block/BlockItem.h"
#include "Core/Model/BoardData/BoardStateType.h"
#include "Core/Share/Tools/SlotOrderMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace bb {

// One board: a layout number, its two 9 x 10 grids (indexed [x][y], x the
// column 0..8 from the left, y the row 0..9 from the bottom) and every block
// the player owns.
//
// allBlocks is shared: when a layout is completed the next layout's board
// takes over this very map, so the waiting blocks carry over. Its iteration
// order (a freed slot is reused first) is the order of events, of the card
// panel and of the saved text.
class BoardData {
public:
    static constexpr int32_t kColumns = 9;
    static constexpr int32_t kRows = 10;

    using Cell = std::pair<int32_t, int32_t>;
    using StateGrid = std::vector<std::vector<BoardStateType>>;
    using BlockGrid = std::vector<std::vector<int64_t>>;
    using BlockMap = SlotOrderMap<int64_t, std::shared_ptr<BlockItem>>;

    int32_t Id = 0; // layout 1..7; 0: no board yet
    std::optional<StateGrid> boardState;
    std::optional<BlockGrid> boardBlock;
    std::shared_ptr<BlockMap> allBlocks = std::make_shared<BlockMap>();

    // No grids, an empty map.
    BoardData() = default;
    // Layout i: every cell NotUse with occupant 0, then each listed cell
    // CanUse. Cells outside the grid are ignored.
    BoardData(int32_t i, const std::vector<Cell>& cells);

    static bool InGrid(int32_t x, int32_t y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
    // Both grids present with 9 columns of 10 cells.
    bool HasGrids() const;
};

} // namespace bb
