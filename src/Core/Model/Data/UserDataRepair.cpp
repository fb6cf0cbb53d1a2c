#include "Core/Model/Data/UserDataRepair.h"

#include "Core/Model/BoardData/BoardLayouts.h"
#include "Core/Model/TableMgr/TableMgr.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace bb {
namespace {

using Notes = std::vector<std::string>;

// The number of shapes, or 0 when the shape table is not available.
std::size_t ShapeCount() {
    try {
        return TableMgr::Instance().GetAllBlock().size();
    } catch (const std::exception&) {
        return 0;
    }
}

std::shared_ptr<const TableMgr::Block> ShapeOf(int32_t typeId) {
    try {
        return TableMgr::Instance().GetBlock(typeId);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// A block's shape is its kind's table shape. A saved one that is missing or
// disagrees (an empty structure would cover no cell at all) comes from the
// table; without the tables only a missing one can be filled.
void RepairShape(BlockItem& item, const std::string& name, Notes& notes) {
    const std::shared_ptr<const TableMgr::Block> table = ShapeOf(item.typeId);
    if (!item.unitData) {
        item.unitData = table;
        if (item.unitData) {
            notes.push_back(name + ": shape restored");
        }
    } else if (table && (item.unitData->id != table->id || item.unitData->structure != table->structure)) {
        item.unitData = table;
        notes.push_back(name + ": shape differs from its kind's, taken from the table");
    }
}

void RepairBlocks(BoardData::BlockMap& blocks, Notes& notes) {
    const std::size_t shapes = ShapeCount();
    std::unordered_set<const BlockItem*> seen;
    std::vector<int64_t> removed;
    for (auto& [key, item] : blocks) {
        const std::string name = "block " + std::to_string(key);
        if (!item || !seen.insert(item.get()).second) {
            removed.push_back(key);
            notes.push_back(name + ": no block of its own, removed");
            continue;
        }
        if (item->Id != key) {
            notes.push_back(name + ": Id " + std::to_string(item->Id) + " set to its key");
            item->Id = key;
        }
        const bool knownKind = shapes == 0 || (item->typeId >= 1 && static_cast<std::size_t>(item->typeId) <= shapes);
        if (knownKind) {
            RepairShape(*item, name, notes);
        }
        if (!knownKind || !item->unitData) {
            removed.push_back(key);
            notes.push_back(name + ": unknown kind " + std::to_string(item->typeId) + ", removed");
            continue;
        }
        if (!item->blockData) {
            item->blockData = std::make_shared<BlockData>();
            item->blockData->Init(item->typeId, 1);
            notes.push_back(name + ": card restored");
        }
    }
    for (int64_t key : removed) {
        blocks.Remove(key);
    }
}

// A cell of a saved grid, or null where the grid is missing or one of its
// columns is short.
template <class T>
const T* SavedCell(const std::optional<std::vector<std::vector<T>>>& grid, std::size_t x, std::size_t y) {
    if (!grid || x >= grid->size() || y >= (*grid)[x].size()) {
        return nullptr;
    }
    return &(*grid)[x][y];
}

// True when every cell of a placed block checks out on the board's grids and
// none is taken by a block accepted before. Only the block's own cells are
// looked at, so a grid damaged elsewhere does not take it off the board.
bool PlacedBlockChecks(const BoardData& board, int64_t key, const BlockItem& item,
                       const BoardData::BlockGrid& accepted) {
    for (const auto& [dx, dy] : item.unitData->structure) {
        const int64_t x = int64_t{item.pos.first} + dx;
        const int64_t y = int64_t{item.pos.second} + dy;
        // Wide arithmetic: a damaged anchor may be far outside the grid.
        if (x < 0 || x >= BoardData::kColumns || y < 0 || y >= BoardData::kRows) {
            return false;
        }
        const auto cx = static_cast<std::size_t>(x);
        const auto cy = static_cast<std::size_t>(y);
        const BoardStateType* state = SavedCell(board.boardState, cx, cy);
        const int64_t* occupant = SavedCell(board.boardBlock, cx, cy);
        if (!BoardLayouts::Contains(board.Id, static_cast<int32_t>(x), static_cast<int32_t>(y)) || state == nullptr ||
            *state != BoardStateType::Used || occupant == nullptr || *occupant != key || accepted[cx][cy] != 0) {
            return false;
        }
    }
    return true;
}

void RepairBoard(BoardData& board, Notes& notes) {
    if (board.Id < 0 || board.Id > BoardLayouts::kCount) {
        notes.push_back("board " + std::to_string(board.Id) + ": no such layout, back to the first one");
        board.Id = 0;
        board.boardState.reset();
        board.boardBlock.reset();
    }
    if (board.Id == 0) {
        // Layout 1 replaces this board at start-up, so nothing can stay placed.
        for (auto& [key, item] : *board.allBlocks) {
            if (item->isUsed) {
                item->isUsed = false;
                notes.push_back("block " + std::to_string(key) + ": placed on no board, now waiting");
            }
        }
        return;
    }

    const BoardData layout(board.Id, BoardLayouts::Cells(board.Id));
    BoardData::StateGrid state = *layout.boardState;
    BoardData::BlockGrid occupant = *layout.boardBlock;
    for (auto& [key, item] : *board.allBlocks) {
        if (!item->isUsed) {
            continue;
        }
        if (!PlacedBlockChecks(board, key, *item, occupant)) {
            item->isUsed = false;
            notes.push_back("block " + std::to_string(key) + ": its cells do not check out, now waiting");
            continue;
        }
        for (const auto& [dx, dy] : item->unitData->structure) {
            const auto x = static_cast<std::size_t>(item->pos.first + dx);
            const auto y = static_cast<std::size_t>(item->pos.second + dy);
            state[x][y] = BoardStateType::Used;
            occupant[x][y] = key;
        }
    }
    if (!board.HasGrids() || *board.boardState != state || *board.boardBlock != occupant) {
        notes.push_back("board " + std::to_string(board.Id) + ": grids rebuilt from the layout and the placed blocks");
        board.boardState = std::move(state);
        board.boardBlock = std::move(occupant);
    }
}

// Coins and counts are never negative; the reader already keeps them below
// 2147483647.
void RepairCount(const char* name, int32_t& value, Notes& notes) {
    if (value < 0) {
        notes.push_back(std::string(name) + " " + std::to_string(value) + " below 0");
        value = 0;
    }
}

} // namespace

std::vector<std::string> UserDataRepair::Repair(UserData& record) {
    Notes notes;
    RepairCount("coin", record.coin, notes);
    RepairCount("rollCount", record.rollCount, notes);
    RepairCount("breakCount", record.breakCount, notes);
    if (record.gameLevel < 1 || record.gameLevel > UserData::kMaxGameLevel) {
        notes.push_back("gameLevel " + std::to_string(record.gameLevel) + " out of range");
        record.gameLevel = std::clamp(record.gameLevel, 1, UserData::kMaxGameLevel);
    }
    if (!record.boardData) {
        notes.push_back("no board");
        record.boardData = std::make_shared<BoardData>();
    }
    BoardData& board = *record.boardData;
    if (!board.allBlocks) {
        notes.push_back("no block map");
        board.allBlocks = std::make_shared<BoardData::BlockMap>();
    }
    RepairBlocks(*board.allBlocks, notes);
    RepairBoard(board, notes);
    return notes;
}

} // namespace bb
