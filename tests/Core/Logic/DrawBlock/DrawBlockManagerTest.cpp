/*
 * Checks the paid card draw from price to block: the coins, the two weighted picks, the refund for
 * dissolved blocks and the handling of faulty tables. Draw pays once and returns cards, but it
 * neither counts the draw nor makes blocks; that is the caller's part, and its order matters
 * because both price and refund are computed from rollCount. Random values come from a queue that
 * each test fills, two per card, first for the rarity and then for the block. The last tests cover
 * the coin functions that drawing relies on.
 */
#include "Core/Logic/DrawBlock/DrawBlockManager.h"

#include "Engine/Core/Log.h"
#include "support/BoardFixture.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bb {
namespace {

using Lines = std::vector<std::string>;

class DrawBlockTest : public test::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        StartDrawManager();
    }
    // Init reads the draw tables and reports their problems, so a test that loads other tables has
    // to call this again afterwards. It also builds the controller, which is why the random hook
    // can be set after Init and not before.
    void StartDrawManager() {
        DrawBlockManager::Instance = std::make_shared<DrawBlockManager>();
        draws().Init();
        draws().drawCardDataController->randomFloat = [this] {
            // An empty queue gives 0, which picks the first entry that has weight. Tests that do
            // not care about the card can leave the queue alone.
            if (randoms.empty()) {
                return 0.0f;
            }
            const float r = randoms.front();
            randoms.pop_front();
            return r;
        };
    }
    static DrawBlockManager& draws() { return *DrawBlockManager::Instance; }
    // Valid while the manager holds a controller, so not after Release.
    DrawCardDataController& cards() { return *draws().drawCardDataController; }

    // The board screen's order for one paid draw.
    std::vector<std::shared_ptr<BlockData>> PaidDrawAsTheBoardScreenDoes() {
        auto drawn = draws().Draw(1);
        if (drawn.empty()) {
            return drawn;
        }
        // The count goes up after paying and before dissolving, because the refund is a fifth of
        // the price one count back. The new blocks come last, or they would be dissolved together
        // with the old waiting ones.
        ++Record().rollCount;
        blocks().DissolveBlock();
        for (const auto& card : drawn) {
            blocks().CreateBlock(card);
        }
        return drawn;
    }

    std::deque<float> randoms;
};

TEST_F(DrawBlockTest, ExactlyThePriceDrawsAndLeavesNothing) {
    Record().coin = 50;
    test::EventJournal journal;
    // 0.1 is below 0.5 and chooses Common; the second 0.1 is below block 1's share of 0.4.
    randoms = {0.1f, 0.1f};
    const auto drawn = draws().Draw(1);

    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0]->blockId, 1);
    EXPECT_EQ(drawn[0]->level, 1);
    EXPECT_EQ(Record().coin, 0);
    EXPECT_EQ(journal.lines, (Lines{"OnCoinDecrease"}));
}

TEST_F(DrawBlockTest, OneCoinShortDrawsNothingAndRaisesNothing) {
    // The first price is 50, so the comparison is tested right at its edge.
    Record().coin = 49;
    test::EventJournal journal;
    EXPECT_TRUE(draws().Draw(1).empty());
    EXPECT_EQ(Record().coin, 49);
    EXPECT_EQ(Record().rollCount, 0);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(DrawBlockTest, ThePriceGrowsByFivePerPaidDrawAndNotForAFailedOne) {
    // Refunds flow back in as well: 175 - 50 = 125, then 125 - 55 + 11 = 81, then 81 - 60 + 12 =
    // 33. That is below 65, so the fourth draw fails and the price stays.
    Record().coin = 50 + 55 + 60 + 10;
    std::vector<int32_t> prices;
    for (int i = 0; i < 4; ++i) {
        prices.push_back(draws().PayCount());
        PaidDrawAsTheBoardScreenDoes();
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{50, 55, 60, 65}));
    EXPECT_EQ(Record().rollCount, 3) << "the fourth draw failed";
    EXPECT_EQ(draws().PayCount(), 65);
}

TEST_F(DrawBlockTest, DrawingAfterFourDrawsWithTwoWaitingBlocksRefundsAFifthOfThePrice) {
    Record().rollCount = 4;
    NewBlock(1);
    NewBlock(2);
    Record().coin = 70;
    test::EventJournal journal;

    ASSERT_EQ(draws().PayCount(), 70);
    ASSERT_EQ(PaidDrawAsTheBoardScreenDoes().size(), 1u);

    EXPECT_EQ(Record().rollCount, 5);
    // The 70 coins are spent completely. The price just paid was 50 + 4 x 5 = 70, and a fifth of
    // it, 14, comes back for each of the two old blocks.
    EXPECT_EQ(Record().coin, 2 * 14);
    EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "OnCoinAdd"), 2);
    EXPECT_EQ(Board().allBlocks->Count(), 1u) << "only the new block is left";
}

TEST_F(DrawBlockTest, TheRefundIsComputedInSinglePrecision) {
    const struct {
        int32_t rollCount;
        // The refund is a fifth of 50 + 5 x (rollCount - 1), cut to a whole number: count 0 gives
        // 45 and so 9. Above 16777216 a float holds just even numbers, so at count 3355436 the
        // price 16777225 becomes 16777224 and the refund 3355444, where exact arithmetic would
        // give 3355445.
        int32_t refund;
    } cases[] = {{0, 9}, {1, 10}, {2, 11}, {3355435, 3355444}, {3355436, 3355444}, {3355437, 3355446}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rollCount);
        Record().coin = 0;
        Record().rollCount = c.rollCount;
        draws().DissolveOneBlock();
        EXPECT_EQ(Record().coin, c.refund);
    }
}

TEST_F(DrawBlockTest, RarityBoundsAreTheNearestFloatsAndTheFirstBoundAboveTheValueWins) {
    const std::vector<float> bounds = DrawCardDataController::CalculationProbability({50, 30, 15, 5});
    // 0.15f + 0.8f lands one step above 0.95f.
    EXPECT_EQ(bounds, (std::vector<float>{0.5f, 0.8f, 0.950000048f, 1.0f}));
    const struct {
        float r;
        // A value equal to a bound belongs to the next entry: 0.5 is not below 0.5, so it gives
        // index 1. 0.95f still gives 2, because the third bound lies one step higher. For 1.0 no
        // bound is above the value, and the fallback gives the last entry.
        int32_t index;
    } cases[] = {{0.0f, 0},  {0.49f, 0}, {0.5f, 1},       {0.79f, 1}, {0.8f, 2},
                 {0.95f, 2}, {0.96f, 3}, {0.9999999f, 3}, {1.0f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        randoms = {c.r};
        EXPECT_EQ(cards().Random(bounds), c.index);
    }
}

TEST_F(DrawBlockTest, AnEntryOfWeightZeroIsNeverChosenNotEvenByTheFallback) {
    // The running shares are 0, 0.75, 1 and 1. The value 0 is not below the first bound and so
    // skips entry 0, and for 1.0 the fallback must pass over entry 3, whose bound is just as high
    // as that of entry 2.
    const std::vector<float> bounds = DrawCardDataController::CalculationProbability({0, 3, 1, 0});
    for (float r : {0.0f, 0.5f, 0.75f, 0.99f, 1.0f}) {
        SCOPED_TRACE(r);
        randoms = {r};
        const int32_t i = cards().Random(bounds);
        EXPECT_TRUE(i == 1 || i == 2) << i;
    }
    randoms = {1.0f};
    EXPECT_EQ(cards().Random(bounds), 2) << "the last entry with weight";
    randoms = {0.5f};
    // With no weight at all the answer is the number of entries, one past the last index, so a
    // caller has to check it before using it as an index.
    EXPECT_EQ(cards().Random(DrawCardDataController::CalculationProbability({0, 0})), 2) << "nothing to choose";
}

TEST_F(DrawBlockTest, TheTwoPicksChooseARarityThenABlockOfIt) {
    // Rarity Common (r < 0.5) holds blocks 1 (40) and 2 (60); Rare block 3;
    // Epic block 4; Legendary block 5.
    const struct {
        float rarityR;
        float blockR;
        int32_t block;
    } cases[] = {{0.1f, 0.39f, 1}, {0.1f, 0.4f, 2}, {0.1f, 1.0f, 2}, {0.6f, 0.0f, 3}, {0.9f, 0.5f, 4}, {1.0f, 1.0f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        randoms = {c.rarityR, c.blockR};
        const auto card = cards().DrawRandom();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->blockId, c.block);
        EXPECT_TRUE(randoms.empty()) << "one value per pick";
    }
}

TEST_F(DrawBlockTest, ARarityWithoutBlocksFallsBackToTheLastRarityThatHasOne) {
    test::TableFixture tables = test::BoardTables();
    tables.drawBlock.pop_back(); // no Legendary block
    tables.LoadIntoTableMgr();
    // The capture has to exist before the manager starts, since the table report is written during
    // Init.
    engine::LogCapture log;
    StartDrawManager();
    EXPECT_TRUE(log.Contains("rarity 4 has weight but no drawable block"));
    // r = 0.96 chooses Legendary.
    randoms = {0.96f, 0.5f};
    // The chosen rarity has nothing to give, so the pick moves to Epic, and the second value is
    // then used among Epic's blocks.
    const auto card = cards().DrawRandom();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->blockId, 4);
}

TEST_F(DrawBlockTest, TablesThatAllowNoCardNeverTakeTheCoins) {
    test::TableFixture tables = test::BoardTables();
    tables.drawBlockCommon.clear();
    tables.LoadIntoTableMgr();
    engine::LogCapture log;
    StartDrawManager();
    EXPECT_TRUE(log.Contains("no row 1"));
    // The coins are plentiful, so the refusal comes from the tables. It has to happen before
    // paying, or the player would lose 50 coins for no card.
    Record().coin = 500;
    test::EventJournal journal;

    EXPECT_TRUE(draws().Draw(1).empty());
    EXPECT_EQ(Record().coin, 500);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(DrawBlockTest, DrawTableProblemsAreReportedAtInitAndTheirRowsNeverDrawn) {
    test::TableFixture tables = test::BoardTables();
    tables.drawBlock.pop_back();                           // no Legendary block
    // The weight of 1000 against block 4's 10 makes a mistake visible: if this row counted, a
    // second value of 0.5 or more would land on block 7.
    tables.drawBlock.push_back(test::DrawRow(7, 1000, 3)); // no shape 7
    tables.drawBlock.push_back(test::DrawRow(8, 10, 6));   // no rarity 6
    tables.drawBlockCommon = {test::CommonRow(1, {50, 30, 15, 5, 10})};
    tables.LoadIntoTableMgr();
    engine::LogCapture log;
    StartDrawManager();

    EXPECT_TRUE(log.Contains("5 rarity weights"));
    EXPECT_TRUE(log.Contains("rarity 4 has weight but no drawable block"));
    EXPECT_TRUE(log.Contains("rarity 5 has weight but no drawable block"));
    EXPECT_TRUE(log.Contains("DrawBlock 7 has no block shape"));
    EXPECT_TRUE(log.Contains("DrawBlock 8 has rarity 6"));
    for (float r : {0.0f, 0.5f, 0.9f, 0.99f, 1.0f}) {
        randoms = {0.9f, r}; // Epic: block 4 (10) and block 7 (1000, no shape)
        EXPECT_EQ(cards().DrawRandom()->blockId, 4);
        randoms = {0.99f, r}; // the fifth weight, which has no rarity
        EXPECT_EQ(cards().DrawRandom()->blockId, 4);
    }
}

TEST_F(DrawBlockTest, DrawingTimesCardsPaysOnceAndNoneForZero) {
    Record().coin = 100;
    // Three pairs, one per card: Common and block 1, Rare and block 3, Epic and block 4.
    randoms = {0.1f, 0.1f, 0.6f, 0.0f, 0.9f, 0.0f};
    const auto drawn = draws().Draw(3);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0]->blockId, 1);
    EXPECT_EQ(drawn[1]->blockId, 3);
    EXPECT_EQ(drawn[2]->blockId, 4);
    EXPECT_EQ(Record().coin, 50);
    // The remaining 50 coins would cover the price, as rollCount is still 0. It is the count of
    // zero that stops the payment.
    EXPECT_TRUE(draws().Draw(0).empty());
    EXPECT_EQ(Record().coin, 50);
}

TEST_F(DrawBlockTest, ReleaseDropsTheControllerAndLaterDrawsGiveNothing) {
    Record().coin = 100;
    draws().Release();
    EXPECT_EQ(draws().drawCardDataController, nullptr);
    // Draw tolerates the missing controller and leaves before it touches the coins.
    EXPECT_TRUE(draws().Draw(1).empty());
    EXPECT_EQ(Record().coin, 100);
}

// ---------------------------------------------------------------- coins

TEST_F(DrawBlockTest, AddCoinRaisesOnCoinAddAndRunsItsActionAfterThreeQuartersOfASecond) {
    test::EventJournal journal;
    int ran = 0;
    // The coins arrive and the event is raised at once; the action alone waits for the delay.
    UserDataController::AddCoin(30, [&] { ++ran; });
    UserDataController::AddCoin(5, nullptr);

    EXPECT_EQ(Record().coin, 35);
    EXPECT_EQ(journal.lines, (Lines{"OnCoinAdd", "OnCoinAdd"}));
    // 22 steps of 33 ms are 726 ms; the 23rd reaches 759 ms.
    for (int step = 1; step <= 22; ++step) {
        // The tick moves the logic time forward, and the update after it runs the actions that
        // have become due. In this order the action fires in the same step in which its time is
        // reached.
        LogicTickMgr::Instance().Tick();
        GlobalUpdateManager::Instance().GlobalUpdate();
    }
    EXPECT_EQ(ran, 0);
    LogicTickMgr::Instance().Tick();
    GlobalUpdateManager::Instance().GlobalUpdate();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(GlobalUpdateManager::Instance().PendingCount(), 0u) << "the null action fired harmlessly";
}

TEST_F(DrawBlockTest, AddCoinOnlyRaisesNothingAndDecreaseCoinPaysOnlyWhatThePlayerHas) {
    test::EventJournal journal;
    UserDataController::AddCoinOnly(20);
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 20);
    EXPECT_TRUE(journal.lines.empty());

    int paid = 0;
    // One coin short: the answer is false, and neither the action nor the event happens.
    EXPECT_FALSE(UserDataController::DecreaseCoin(21, [&] { ++paid; }));
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(UserDataController::DecreaseCoin(20, [&] {
        ++paid;
        EXPECT_TRUE(journal.lines.empty()) << "the action runs before the event";
    }));
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Record().coin, 0);
    EXPECT_EQ(journal.lines, (Lines{"OnCoinDecrease"}));
}

// Coins only come from a record that went through the load check, but sums
// near the ends must still not wrap, and a negative price (a count gone below
// zero) must not pay the player.
TEST_F(DrawBlockTest, CoinSumsStopAtTheEndsAndANegativePriceIsNeverPaid) {
    Record().coin = INT32_MAX - 3;
    // Room for 3 more coins is left, so adding 10 stops at the limit. The same holds at the lower
    // end, where INT32_MIN + 1 - 5 stops at INT32_MIN.
    UserDataController::AddCoin(10);
    EXPECT_EQ(Record().coin, INT32_MAX);
    UserDataController::AddCoinOnly(1);
    EXPECT_EQ(Record().coin, INT32_MAX);
    Record().coin = INT32_MIN + 1;
    UserDataController::AddCoin(-5);
    EXPECT_EQ(Record().coin, INT32_MIN);

    Record().coin = 0;
    Record().rollCount = -20; // a price of 50 - 100
    test::EventJournal journal;
    // A balance of 0 is larger than -1, so comparing balance and price is not enough. A negative
    // price has to be refused by itself, or subtracting it would add coins.
    EXPECT_FALSE(UserDataController::DecreaseCoin(-1));
    EXPECT_TRUE(draws().Draw(1).empty());
    EXPECT_EQ(Record().coin, 0);
    EXPECT_TRUE(journal.lines.empty());

    Record().breakCount = INT32_MAX;
    // The counter stops at the limit too instead of wrapping to a negative count.
    UserDataController::AddBreakCount();
    EXPECT_EQ(Record().breakCount, INT32_MAX);
}

} // namespace
} // namespace bb
