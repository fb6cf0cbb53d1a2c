/*
 * Gives game code its access to the saved record: level, board, one-time flags, break count and
 * coins. Methods that touch the record test Record() for null first; the two sword level methods
 * go to SwordGrowthManager instead. Coin changes that raise an event store the new sum first, so
 * listeners read the new total.
 */
#include "Core/Logic/GameDataController/UserDataController.h"

#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Share/Common/Mathf.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

UserData* Record() {
    return UserData::Instance.get();
}

// Coin sums and counts stop at the ends of their range instead of wrapping.
int32_t Sum(int32_t value, int32_t add) {
    // Widening one operand makes the addition itself 64-bit: 2147483647 + 1 becomes 2147483648 and
    // is then clamped back to 2147483647.
    return Mathf::ClampToInt(int64_t{value} + add);
}

} // namespace

int32_t UserDataController::GetGameLevel() {
    return Record() ? Record()->gameLevel : 1;
}

void UserDataController::GameLevelUp() {
    if (Record() && Record()->gameLevel < UserData::kMaxGameLevel) {
        ++Record()->gameLevel;
    }
}

std::shared_ptr<BoardData> UserDataController::GetBoardData() {
    return Record() ? Record()->boardData : nullptr;
}

void UserDataController::SetBoardData(std::shared_ptr<BoardData> boardData) {
    // A null board is refused, so the current board stays in place.
    if (!Record() || !boardData) {
        return;
    }
    if (Record()->boardData) {
        // Must come before the assignment below, which may release the previous board. Anyone
        // still holding that board shares the same map and sees later changes to it. For a
        // record's first board this step is skipped and the board keeps its own map.
        boardData->allBlocks = Record()->boardData->allBlocks;
    }
    Record()->boardData = std::move(boardData);
}

bool UserDataController::GetShowedSword() {
    return Record() && Record()->configurationData.showedAllSwordView;
}

void UserDataController::SetShowAllSword() {
    if (Record()) {
        Record()->configurationData.showedAllSwordView = true;
    }
}

bool UserDataController::CheckFirstPlay() {
    if (!Record()) {
        // Nothing is cleared here, so the first play is still reported once a record exists.
        return false;
    }
    const bool first = Record()->configurationData.firstPlay;
    Record()->configurationData.firstPlay = false;
    return first;
}

bool UserDataController::CheckAttackBossGuideIsShowed() {
    if (!Record()) {
        // Without a record the guide counts as already shown, and no flag is set.
        return true;
    }
    const bool showed = Record()->configurationData.showedAttackBossGuide;
    Record()->configurationData.showedAttackBossGuide = true;
    return showed;
}

GuideData* UserDataController::GetGuideData() {
    // Points into the record, so fetch it again after a load.
    return Record() ? &Record()->GuideData : nullptr;
}

void UserDataController::AddBreakCount() {
    if (Record()) {
        Record()->breakCount = Sum(Record()->breakCount, 1);
    }
}

int32_t UserDataController::GetBreakCount() {
    return Record() ? Record()->breakCount : 0;
}

void UserDataController::AddSwordLv(int32_t num) {
    SwordGrowthManager::Instance().AddSwordSkill(num);
}

void UserDataController::ClearSwordLv() {
    SwordGrowthManager::Instance().ResetSwordSkill();
}

int32_t UserDataController::GetPlayerCoin() {
    return Record() ? Record()->coin : 0;
}

void UserDataController::AddCoin(int32_t num) {
    if (!Record()) {
        return;
    }
    Record()->coin = Sum(Record()->coin, num);
    EventMgr::Instance().Dispatch(EEventType::OnCoinAdd);
}

void UserDataController::AddCoin(int32_t num, std::function<void()> onFinishAnim) {
    // Tested here as well as in the other AddCoin; otherwise the action would be queued although
    // no coins were added.
    if (!Record()) {
        return;
    }
    AddCoin(num);
    // The coins are already credited; only the action waits. A null action still queues an entry,
    // which does nothing when it fires.
    GlobalUpdateManager::Instance().RegisterDelayed(
        [onFinishAnim = std::move(onFinishAnim)] {
            if (onFinishAnim) {
                onFinishAnim();
            }
        },
        kCoinAnimSeconds);
}

void UserDataController::AddCoinOnly(int32_t num) {
    if (Record()) {
        Record()->coin = Sum(Record()->coin, num);
    }
}

// A negative price would pay the player: it is refused like a price too high.
bool UserDataController::DecreaseCoin(int32_t num, const std::function<void()>& onPay) {
    // With 50 coins a price of 50 passes and leaves 0, while 51 is refused. The subtraction
    // therefore cannot go below zero.
    if (!Record() || num < 0 || Record()->coin < num) {
        return false;
    }
    Record()->coin -= num;
    // Runs after the coins are taken and before the event, so onPay sees the reduced balance and
    // listeners see what onPay did.
    if (onPay) {
        onPay();
    }
    EventMgr::Instance().Dispatch(EEventType::OnCoinDecrease);
    return true;
}

} // namespace bb
