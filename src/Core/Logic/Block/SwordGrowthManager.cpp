/*
 * Turns board progress into sword bonuses. Init clears the stored values and CalSwordValue fills
 * them from the sword row and the placed blocks, after which GetAddAttack reads the stored
 * numbers. GetBaseAtk and GetBlockAtk skip the stored values and compute from the board as it is
 * now. TipShow compares the layout before and after a drop to decide whether to open the sword
 * view.
 */
#include "Core/Logic/Block/SwordGrowthManager.h"

#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Common/Mathf.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

int32_t CurrentLayout() {
    const std::shared_ptr<BoardData> board = UserDataController::GetBoardData();
    return board ? board->Id : 0;
}

// A block kind without a growth row adds nothing; the sum saturates, as the
// hero's attack does.
int32_t PlacedBlocksAttack() {
    int64_t sum = 0;
    for (const auto& [id, item] : BlockManager::Instance().GetAllUsed()) {
        if (const BlockGrowth* growth = TableMgr::Instance().GetBlockGrowth(item->typeId, 1)) {
            sum = Mathf::ClampToInt(sum + growth->Attack);
        }
    }
    return static_cast<int32_t>(sum);
}

} // namespace

void SwordGrowthManager::Init() {
    Release();
    CalSwordValue();
}

void SwordGrowthManager::Release() {
    baseAttack = 0;
    blockAttack = 0;
    curSkillId = 0;
    skillAttack = 0;
}

const SwordGrowth* SwordGrowthManager::CurrentSword() {
    const bool full = BoardManager::Instance().IsAllUse();
    const int32_t id = CurrentLayout();
    // An unfinished layout 3 gives row 2, the last one completed; once layout 3 is full it gives
    // row 3.
    return TableMgr::Instance().GetSwordGrowth(full ? id : id - 1);
}

void SwordGrowthManager::CalSwordValue() {
    const bool full = BoardManager::Instance().IsAllUse();
    // Without a row the three values stay as they were, which is 0 when called from Init.
    if (const SwordGrowth* row = CurrentSword()) {
        baseAttack = row->BaseAttack;
        curSkillId = row->SkillId;
        skillAttack = row->SkillAttack;
    }
    if (full) {
        return;
    }
    // Adds to the stored value, so the Release in Init is what makes the sum start from 0.
    blockAttack = Mathf::ClampToInt(int64_t{blockAttack} + PlacedBlocksAttack());
}

int32_t SwordGrowthManager::GetAddAttack() const {
    return Mathf::ClampToInt(int64_t{baseAttack} + blockAttack);
}

int32_t SwordGrowthManager::GetBaseAtk() const {
    const SwordGrowth* row = CurrentSword();
    return row ? row->BaseAttack : 0;
}

int32_t SwordGrowthManager::GetBlockAtk() const {
    return PlacedBlocksAttack();
}

void SwordGrowthManager::TipShow(int32_t lastSwordId) {
    if (UserDataController::GetShowedSword()) {
        return;
    }
    const int32_t id = CurrentLayout();
    // A drop that moves the board from layout 2 to 3 opens the view for 2. Reaching layout 1 from
    // 0 completes nothing and stays silent.
    if (lastSwordId < id) {
        if (id >= 2) {
            EventMgr::Instance().Dispatch(EEventType::OpenSwordView, lastSwordId);
        }
        return;
    }
    // Layout 7 has no successor, so its completion shows as an unchanged id on a full board.
    if (lastSwordId == id && id == BoardManager::MaxBoardCount && BoardManager::Instance().IsAllUse()) {
        EventMgr::Instance().Dispatch(EEventType::OpenSwordView, BoardManager::MaxBoardCount);
        UserDataController::SetShowAllSword();
    }
}

} // namespace bb
