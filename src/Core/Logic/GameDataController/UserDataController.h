#pragma once

#include "Core/Model/Data/UserData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace bb {

// Game code reads and changes the saved record (UserData::Instance) only
// through here; nothing here saves. Before a record is loaded the getters
// answer the defaults and the changes do nothing.
class UserDataController {
public:
    static int32_t GetGameLevel();
    // + 1 up to the last level; no event.
    static void GameLevelUp();

    static std::shared_ptr<BoardData> GetBoardData();
    // boardData becomes the current board and takes over the previous board's
    // block map itself (not a copy), so every block the player holds carries
    // over; boardData's own map is dropped.
    static void SetBoardData(std::shared_ptr<BoardData> boardData);

    static bool GetShowedSword();
    static void SetShowAllSword();
    // Answers firstPlay, then clears it: true once per new record.
    static bool CheckFirstPlay();
    // Answers showedAttackBossGuide, then sets it: false once per record.
    static bool CheckAttackBossGuideIsShowed();
    static bb::GuideData* GetGuideData();
    static void AddBreakCount();
    static int32_t GetBreakCount();
    static void AddSwordLv(int32_t num);
    static void ClearSwordLv();

    // Coins. Both AddCoin forms raise OnCoinAdd after the coins changed; the
    // second also runs onFinishAnim 0.75 s of logic time later, when the coin
    // animation is over (a null action: nothing runs). Sums stop at the ends
    // of the 32-bit range.
    static int32_t GetPlayerCoin();
    static void AddCoin(int32_t num);
    static void AddCoin(int32_t num, std::function<void()> onFinishAnim);
    // No event: the settlement credits the battle's coins this way.
    static void AddCoinOnly(int32_t num);
    // Pays num when the player has that many: runs onPay, raises
    // OnCoinDecrease and answers true. Otherwise, and for a negative num,
    // nothing changes (false).
    static bool DecreaseCoin(int32_t num, const std::function<void()>& onPay = nullptr);

    // The coin animation's length, after which AddCoin's action runs.
    static constexpr float kCoinAnimSeconds = 0.75f;
};

} // namespace bb
