/*
 * Searches a board for the first anchor where a whole block fits, testing one anchor at a time and
 * changing neither the board nor the block.
 */
#include "support/BoardPlan.h"

#include "Core/Model/Block/BlockItem.h"
#include "Core/Model/BoardData/BoardData.h"

namespace bb::test {
namespace {

bool FitsAt(const BoardData& board, const BlockItem& block, int32_t x, int32_t y) {
    for (const auto& [dx, dy] : block.unitData->structure) {
        // The bounds test has to come first, as it guards the grid lookup. A block with cells
        // (0,0) and (0,1) anchored in the last row fails here on its second cell.
        if (!BoardData::InGrid(x + dx, y + dy) || (*board.boardState)[x + dx][y + dy] != BoardStateType::CanUse) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::pair<int32_t, int32_t>> FirstFreePlace(const BoardData& board, const BlockItem& block) {
    // FitsAt dereferences both the grids and the block's data, so a board or block without them is
    // answered here as having no place.
    if (!board.HasGrids() || block.unitData == nullptr) {
        return std::nullopt;
    }
    for (int32_t y = 0; y < BoardData::kRows; ++y) {
        for (int32_t x = 0; x < BoardData::kColumns; ++x) {
            if (FitsAt(board, block, x, y)) {
                return std::make_pair(x, y);
            }
        }
    }
    return std::nullopt;
}

} // namespace bb::test
