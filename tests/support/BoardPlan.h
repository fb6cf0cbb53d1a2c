#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace bb {
class BoardData;
class BlockItem;
} // namespace bb

namespace bb::test {

// Where the steady player (the autoplayer, and battlesim's steady board)
// puts a drawn block: the first anchor (rows from the bottom, columns from
// the left) at which every cell of the block falls on a free cell of the
// current layout, so no placed block is pushed off. Nothing when the block
// fits nowhere.
std::optional<std::pair<int32_t, int32_t>> FirstFreePlace(const BoardData& board, const BlockItem& block);

} // namespace bb::test
