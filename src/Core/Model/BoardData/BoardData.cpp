/*
 * Builds the two grids of a board and checks their size. Code that may hold a board without grids
 * should ask HasGrids before indexing [x][y].
 */
#include "Core/Model/BoardData/BoardData.h"

namespace bb {

BoardData::BoardData(int32_t i, const std::vector<Cell>& cells)
    : Id(i), boardState(StateGrid(kColumns, std::vector<BoardStateType>(kRows, BoardStateType::NotUse))),
      boardBlock(BlockGrid(kColumns, std::vector<int64_t>(kRows, 0))) {
    for (const auto& [x, y] : cells) {
        // The grid indexing below has no bounds check of its own.
        if (InGrid(x, y)) {
            (*boardState)[x][y] = BoardStateType::CanUse;
        }
    }
}

bool BoardData::HasGrids() const {
    // The order matters: the optionals are tested before they are read, and the column counts
    // before the loop indexes the columns.
    if (!boardState || !boardBlock || boardState->size() != kColumns || boardBlock->size() != kColumns) {
        return false;
    }
    for (int32_t x = 0; x < kColumns; ++x) {
        if ((*boardState)[x].size() != kRows || (*boardBlock)[x].size() != kRows) {
            return false;
        }
    }
    return true;
}

} // namespace bb
