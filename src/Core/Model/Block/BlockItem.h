#pragma once

#include "Core/Model/Block/BlockData.h"
#include "Core/Model/TableMgr/TableMgr.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace bb {

// One block the player owns, placed on the board or waiting in the card panel.
//
// The shape is shared, not owned: every block drawn since start-up holds the
// one TableMgr instance of its shape, and blocks read from a saved text share
// the shape object read with them. The saved text depends on this identity
// (a shape met again is written as a reference), so it is a shared_ptr and
// never a copy.
class BlockItem {
public:
    using Cell = std::pair<int32_t, int32_t>;

    int64_t Id = 0;
    int32_t typeId = 0;  // DrawBlock and BlockShape id of its kind
    bool isUsed = false; // placed on the board
    std::shared_ptr<const TableMgr::Block> unitData;
    std::shared_ptr<BlockData> blockData;
    Cell pos{0, 0}; // anchor cell of the last placement; kept when taken off

    void Init(std::shared_ptr<BlockData> blockData_, std::shared_ptr<const TableMgr::Block> unitData_) {
        blockData = std::move(blockData_);
        unitData = std::move(unitData_);
    }
};

} // namespace bb
