/*
 * Places and removes blocks on the current board's grid and moves the player to the next layout
 * when no free cell is left. Two parallel grids are kept in step: boardState says whether a cell
 * is free, used or outside the layout, and boardBlock holds the occupant's id. SetBlock validates
 * through IsNotUse, frees old and displaced blocks through UnloadBlock, writes the cells, and then
 * either announces the placement or switches boards. Init has to fill boards before SetBlock can
 * advance.
 */
#include "Core/Logic/Block/BoardManager.h"

#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/BoardData/BoardLayouts.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

// The board cell of anchor + offset, or nothing off the grid.
std::optional<BoardManager::Cell> CellAt(BoardManager::Cell anchor, BoardManager::Cell offset) {
    // Widened to 64 bits so that a huge anchor plus an offset cannot overflow before the range
    // check.
    const int64_t x = int64_t{anchor.first} + offset.first;
    const int64_t y = int64_t{anchor.second} + offset.second;
    if (x < 0 || x >= BoardData::kColumns || y < 0 || y >= BoardData::kRows) {
        return std::nullopt;
    }
    return BoardManager::Cell{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

} // namespace

void BoardManager::Init() {
    boards.clear();
    for (int32_t id = 1; id <= MaxBoardCount; ++id) {
        boards.push_back(std::make_shared<BoardData>(id, BoardLayouts::Cells(id)));
    }
    const std::shared_ptr<BoardData> current = UserDataController::GetBoardData();
    if (current && current->Id == 0) {
        UserDataController::SetBoardData(boards[0]);
    }
}

// One bad cell rejects the whole anchor. SetBlock relies on a false result here to dereference the
// block, its shape and each cell without further checks.
bool BoardManager::IsNotUse(int64_t blockDataId, Cell o) const {
    const std::shared_ptr<BlockItem> block = BlockManager::Instance().GetBlock(blockDataId);
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    if (!block || !block->unitData || !board || !board->HasGrids()) {
        return true;
    }
    for (const Cell& offset : block->unitData->structure) {
        const std::optional<Cell> cell = CellAt(o, offset);
        if (!cell || (*board->boardState)[cell->first][cell->second] == BoardStateType::NotUse) {
            return true;
        }
    }
    return false;
}

void BoardManager::SetBlock(int64_t blockDataId, Cell o) {
    if (IsNotUse(blockDataId, o)) {
        return;
    }
    const std::shared_ptr<BlockItem> block = BlockManager::Instance().GetBlock(blockDataId);
    // A block being moved gives up its old cells first. Otherwise the loop below could meet its
    // own id as an occupant and unload it halfway, clearing cells already written.
    if (block->isUsed) {
        UnloadBlock(blockDataId);
    }
    // The UnloadBlock handlers of displaced blocks run in the middle of this
    // placement; they only move cards, so the board stays the same object.
    const std::shared_ptr<BoardData> current = UserDataController::GetBoardData();
    BoardData& board = *current;
    for (const Cell& offset : block->unitData->structure) {
        const auto [x, y] = *CellAt(o, offset);
        if ((*board.boardState)[x][y] == BoardStateType::Used) {
            // The occupant leaves whole: its later cells are then free.
            UnloadBlock((*board.boardBlock)[x][y]);
        }
        (*board.boardState)[x][y] = BoardStateType::Used;
        (*board.boardBlock)[x][y] = block->Id;
    }
    // Both fields are set before the completion check: UnloadBlock finds the cells again from pos,
    // and RemoveUsedBlock picks up this block by isUsed.
    block->pos = o;
    block->isUsed = true;

    // Ids start at 1 and indexes at 0, so boards[board.Id] is the following layout: on layout 3,
    // boards[3] holds layout 4. The used blocks must go before SetBoardData, because
    // RemoveUsedBlock works on the current board.
    if (IsAllUse() && board.Id < MaxBoardCount && static_cast<std::size_t>(board.Id) < boards.size()) {
        BlockManager::Instance().RemoveUsedBlock();
        const std::shared_ptr<BoardData> next = boards[static_cast<std::size_t>(board.Id)];
        UserDataController::SetBoardData(next);
        EventMgr::Instance().Dispatch(EEventType::UpdateBoard, Boxed(next));
        return;
    }
    EventMgr::Instance().Dispatch(EEventType::loadBlock, block->Id, Boxed(o));
}

void BoardManager::UnloadBlock(int64_t id) {
    const std::shared_ptr<BlockItem> block = BlockManager::Instance().GetBlock(id);
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    // A waiting block may still carry an old pos, and freeing those cells could wipe out another
    // block.
    if (!block || !block->isUsed || !block->unitData || !board || !board->HasGrids()) {
        return;
    }
    for (const Cell& offset : block->unitData->structure) {
        if (const std::optional<Cell> cell = CellAt(block->pos, offset)) {
            (*board->boardState)[cell->first][cell->second] = BoardStateType::CanUse;
            (*board->boardBlock)[cell->first][cell->second] = 0;
        }
    }
    // Cleared before the event, so handlers already see the block as waiting.
    block->isUsed = false;
    EventMgr::Instance().Dispatch(EEventType::UnloadBlock, id);
}

bool BoardManager::IsAllUse() const {
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    if (!board || !board->boardState) {
        return true;
    }
    for (const auto& column : *board->boardState) {
        for (BoardStateType state : column) {
            // Cells outside the layout are NotUse and do not hold up completion.
            if (state == BoardStateType::CanUse) {
                return false;
            }
        }
    }
    return true;
}

} // namespace bb
