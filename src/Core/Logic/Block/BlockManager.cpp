/*
 * Keeps the blocks of whichever board is current: it creates them, finds them, splits them into
 * placed and waiting, and removes them. The map is looked up through UserDataController on each
 * use, so without a board creation and lookup give null and the selections come back empty. Both
 * removal methods walk a copy made by Select, take one entry out of the live map, and then raise
 * RemoveBlock for it.
 */
#include "Core/Logic/Block/BlockManager.h"

#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/IDUtils.h"

namespace bb {
namespace {

// The raw pointer does not keep the board alive, so callers fetch it again instead of holding it
// across events.
BoardData::BlockMap* Blocks() {
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    return board ? board->allBlocks.get() : nullptr;
}

} // namespace

std::shared_ptr<BlockItem> BlockManager::CreateBlock(std::shared_ptr<BlockData> blockData) {
    BlockMap* blocks = Blocks();
    if (!blocks || !blockData) {
        return nullptr;
    }
    auto item = std::make_shared<BlockItem>();
    item->isUsed = false;
    item->typeId = blockData->blockId;
    // The shape lookup can throw, so it comes before Add and a failure leaves the map as it was.
    item->unitData = TableMgr::Instance().GetBlock(blockData->blockId);
    item->blockData = std::move(blockData);
    item->Id = IDUtils::GenerateUniqueId(0);
    // With 7 and 8 already held, a generated 7 ends up as 9.
    while (blocks->Contains(item->Id)) {
        ++item->Id;
    }
    blocks->Add(item->Id, item);
    return item;
}

std::shared_ptr<BlockItem> BlockManager::GetBlock(int64_t id) const {
    const BlockMap* blocks = Blocks();
    if (!blocks) {
        return nullptr;
    }
    const std::shared_ptr<BlockItem>* found = blocks->Find(id);
    return found ? *found : nullptr;
}

BlockManager::BlockMap BlockManager::Select(bool used) const {
    BlockMap selected;
    if (const BlockMap* blocks = Blocks()) {
        for (const auto& [id, item] : *blocks) {
            if (item && item->isUsed == used) {
                selected.Add(id, item);
            }
        }
    }
    return selected;
}

BlockManager::BlockMap BlockManager::GetAllUsed() const {
    return Select(true);
}

BlockManager::BlockMap BlockManager::GetAllUnUsed() const {
    return Select(false);
}

void BlockManager::RemoveUsedBlock() {
    // Iterating the copy lets Remove change the live map without disturbing this loop.
    for (const auto& [id, item] : GetAllUsed()) {
        if (BlockMap* blocks = Blocks()) {
            blocks->Remove(id);
        }
        EventMgr::Instance().Dispatch(EEventType::RemoveBlock, id);
    }
}

bool BlockManager::DissolveBlock() {
    const BlockMap waiting = GetAllUnUsed();
    if (waiting.Empty()) {
        return false;
    }
    // Counts once per call, however many blocks are waiting.
    UserDataController::AddBreakCount();
    for (const auto& [id, item] : waiting) {
        // The refund depends only on the price, so it is paid even before the
        // draw manager exists.
        if (DrawBlockManager::Instance) {
            DrawBlockManager::Instance->DissolveOneBlock();
        } else {
            DrawBlockManager().DissolveOneBlock();
        }
        if (BlockMap* blocks = Blocks()) {
            blocks->Remove(id);
        }
        EventMgr::Instance().Dispatch(EEventType::RemoveBlock, id);
    }
    return true;
}

} // namespace bb
