/*
 * Exercises the static accessors that read and change the player record, through the controllers
 * for user data and setup data. The tests work on one global record, UserData::Instance, which the
 * fixture provides and Record() exposes. Several change one side and check the other, so a
 * controller working on a copy of its own would fail. The last test takes the record away and
 * expects fixed defaults and no side effects.
 */
#include "Core/Logic/GameDataController/UserDataController.h"

#include "Core/Logic/GameDataController/SetupDataController.h"
#include "Core/Model/BoardData/BoardLayouts.h"
#include "support/BoardFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

class UserDataControllerTest : public test::BoardTest {};

TEST_F(UserDataControllerTest, TheOneShotChecksAnswerOnceForANewRecord) {
    EXPECT_TRUE(UserDataController::CheckFirstPlay());
    EXPECT_FALSE(UserDataController::CheckFirstPlay());
    // This check answers the other way round from CheckFirstPlay: false on the first call, which
    // also marks the guide as shown, and true afterwards.
    EXPECT_FALSE(UserDataController::CheckAttackBossGuideIsShowed());
    EXPECT_TRUE(UserDataController::CheckAttackBossGuideIsShowed());
    EXPECT_FALSE(UserDataController::GetShowedSword());
    UserDataController::SetShowAllSword();
    EXPECT_TRUE(UserDataController::GetShowedSword());
}

TEST_F(UserDataControllerTest, TheGameLevelStopsAtFifty) {
    // One below the cap, so the first call reaches 50 and the second has to leave it there.
    Record().gameLevel = 49;
    UserDataController::GameLevelUp();
    EXPECT_EQ(UserDataController::GetGameLevel(), 50);
    UserDataController::GameLevelUp();
    EXPECT_EQ(UserDataController::GetGameLevel(), 50);
}

TEST_F(UserDataControllerTest, SetBoardDataHandsTheSameBlockMapToTheNewBoard) {
    // Registered before the swap, so the lookup at the end shows that blocks survive a change of
    // board.
    const int64_t waiting = NewBlock(1);
    const auto map = Board().allBlocks;
    auto next = std::make_shared<BoardData>(2, BoardLayouts::Cells(2));
    const auto ownMap = next->allBlocks;

    UserDataController::SetBoardData(next);

    EXPECT_EQ(UserDataController::GetBoardData(), next);
    EXPECT_EQ(next->allBlocks, map);
    EXPECT_NE(next->allBlocks, ownMap);
    EXPECT_NE(blocks().GetBlock(waiting), nullptr);
}

TEST_F(UserDataControllerTest, CountersGuidesAndSettingsReadAndWriteTheRecord) {
    UserDataController::AddBreakCount();
    UserDataController::AddBreakCount();
    EXPECT_EQ(UserDataController::GetBreakCount(), 2);
    // The returned pointer leads into the live record, so the push needs no setter to show up in
    // Record().
    UserDataController::GetGuideData()->haveFinishedGuide.push_back(1);
    EXPECT_EQ(Record().GuideData.haveFinishedGuide, (std::vector<int32_t>{1}));

    EXPECT_EQ(SetupDataController::GetAcceptPrivacy(), 0);
    SetupDataController::SetAcceptPrivacy(1);
    SetupDataController::ChangeSoundState(0);
    SetupDataController::ChangeHapticsState(2);
    SetupDataController::SetLanguage("fr");
    EXPECT_EQ(Record().setupData.haveAcceptPrevacy, 1);
    EXPECT_EQ(SetupDataController::GetSoundState(), 0);
    EXPECT_EQ(SetupDataController::GetHapticsState(), 2);
    EXPECT_EQ(SetupDataController::GetCurLanguage(), "fr");
}

TEST_F(UserDataControllerTest, WithoutARecordGettersAnswerDefaultsAndChangesDoNothing) {
    UserData::Instance.reset();
    test::EventJournal journal;
    UserDataController::GameLevelUp();
    UserDataController::AddCoin(5, [] {});
    UserDataController::SetBoardData(std::make_shared<BoardData>());
    SetupDataController::SetAcceptPrivacy(1);
    // Even a price of 0 is refused, because there is no record to pay from.
    EXPECT_FALSE(UserDataController::DecreaseCoin(0));
    EXPECT_EQ(UserDataController::GetGameLevel(), 1);
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 0);
    EXPECT_EQ(UserDataController::GetBoardData(), nullptr);
    EXPECT_EQ(UserDataController::GetGuideData(), nullptr);
    EXPECT_EQ(SetupDataController::GetAcceptPrivacy(), 0);
    EXPECT_EQ(SetupDataController::GetSoundState(), 1);
    // AddCoin was given a callback above; neither an event nor a delayed entry may be left behind
    // by it.
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(GlobalUpdateManager::Instance().PendingCount(), 0u);
}

} // namespace
} // namespace bb
