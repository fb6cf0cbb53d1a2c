#pragma once

#include "Core/Model/BoardData/BoardData.h"
#include "Core/Share/Tools/Singleton.h"

#include <cstdint>
#include <memory>

namespace bb {

// The player's blocks: the current board's allBlocks. Holds no state itself.
//
// Event: RemoveBlock (long1 the block id) after a block left allBlocks.
class BlockManager : public Singleton<BlockManager> {
public:
    using BlockMap = BoardData::BlockMap;

    void Init() {}
    // A waiting block for a drawn card, added to allBlocks; no event. Its id
    // is a new unique id, moved on past any id the player already holds (a
    // saved id can come back when the wall clock was set back). Throws
    // TableKeyError, changing nothing, for a card of no known shape.
    std::shared_ptr<BlockItem> CreateBlock(std::shared_ptr<BlockData> blockData);
    // The block with that id, or null.
    std::shared_ptr<BlockItem> GetBlock(int64_t id) const;
    // New maps of the placed and of the waiting blocks, in map order.
    BlockMap GetAllUsed() const;
    BlockMap GetAllUnUsed() const;
    // Drops every placed block (a layout was completed); cells are left as
    // they are, since the board is replaced right after.
    void RemoveUsedBlock();
    // Dissolves every waiting block for its refund; false when there was none.
    bool DissolveBlock();

private:
    BlockMap Select(bool used) const;
};

} // namespace bb
