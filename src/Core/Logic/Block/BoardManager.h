#pragma once

#include "Core/Model/BoardData/BoardData.h"
#include "Core/Share/Tools/Singleton.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace bb {

// The seven layouts and every change of cell state on the current board (the
// saved record's board, UserDataController::GetBoardData).
//
// Events, raised synchronously inside the operation (handlers run while a
// placement is still under way): UnloadBlock (long1 the block id) after a
// block's cells were freed; UpdateBoard (object1 the new board as
// std::shared_ptr<BoardData>) after the next layout became the board;
// loadBlock (long1 the block id, object1 the anchor as std::pair<int32_t,
// int32_t>) after a block was placed.
//
// A call that breaks its precondition (an unknown block, an anchor for which
// IsNotUse is true, unloading a waiting block) is refused without any change.
class BoardManager : public Singleton<BoardManager> {
public:
    using Cell = std::pair<int32_t, int32_t>;

    static constexpr int32_t MaxBoardCount = 7;

    // Builds the seven layouts; a record without a board (Id 0) gets layout 1.
    void Init();
    // True when the block cannot go with its anchor on o: a cell off the grid
    // or not part of the layout. Cells of other blocks do not count (they
    // are displaced). Also true for an unknown block.
    bool IsNotUse(int64_t blockDataId, Cell o) const;
    // Places the block with its anchor on o, displacing whatever it covers.
    // Covering the last free cell of layouts 1 to 6 uses the placed blocks up
    // and moves on to the next layout; layout 7 stays once full.
    void SetBlock(int64_t blockDataId, Cell o);
    // Takes a placed block off the board; it keeps its pos.
    void UnloadBlock(int64_t id);
    // True when the current board has no free cell.
    bool IsAllUse() const;

    // Element i holds layout i + 1.
    std::vector<std::shared_ptr<BoardData>> boards;
};

} // namespace bb
