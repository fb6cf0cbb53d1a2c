/*
 * Plays complete battles without a display and checks how they end. SetUp fills TableMgr with the
 * battle tables, Options picks level, bot and frame rate, and Play builds a new HeadlessBattle,
 * starts it and runs it to its end. The tests compare a steady bot with an idle one, and check
 * that equal input gives an equal trace. The tables must be loaded before Play, since a test may
 * replace them to change the balance.
 */
#include "Core/Model/TableMgr/TableMgr.h"
#include "support/BattleTables.h"
#include "support/HeadlessBattle.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

using Outcome = test::HeadlessBattle::Outcome;

test::HeadlessBattle::Options Options(int32_t level, test::BattleBot::Kind bot, int framesPerStep = 1) {
    test::HeadlessBattle::Options options;
    options.gameLevel = level;
    options.bot = bot;
    options.framesPerStep = framesPerStep;
    // The tests read totals and the trace hash from the result, so the single events are not kept.
    options.keepEvents = false;
    return options;
}

class WholeBattleTest : public ::testing::Test {
protected:
    void SetUp() override { test::BattleTables().LoadIntoTableMgr(); }
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    // A new battle for each call, so two runs in one test can be compared. Start has to come
    // before RunToEnd.
    static test::HeadlessBattle::Result Play(const test::HeadlessBattle::Options& options) {
        test::HeadlessBattle battle(options);
        battle.Start();
        return battle.RunToEnd();
    }
};

TEST_F(WholeBattleTest, ASteadyPlayerWinsTheTwoWaveLevelAndAnIdleOneLosesIt) {
    const auto won = Play(Options(1, test::BattleBot::Kind::Steady));
    EXPECT_EQ(won.outcome, Outcome::Win);
    EXPECT_EQ(won.kills, 3);
    EXPECT_EQ(won.coins, 50);
    EXPECT_GT(won.heroHp, 0);
    EXPECT_LT(won.heroHp, 120);

    const auto lost = Play(Options(1, test::BattleBot::Kind::Idle));
    EXPECT_EQ(lost.outcome, Outcome::Lose);
    EXPECT_EQ(lost.kills, 0);
    EXPECT_EQ(lost.coins, 0);
    EXPECT_EQ(lost.heroHp, 0);
}

TEST_F(WholeBattleTest, TooStrongAnEnemyBeatsEvenASteadyPlayer) {
    const auto result = Play(Options(4, test::BattleBot::Kind::Steady));
    EXPECT_EQ(result.outcome, Outcome::Lose);
}

TEST_F(WholeBattleTest, SixtyFramesASecondPlayTheSameBattle) {
    // Two frames per logic step instead of one. Outcome and kills must agree with the normal run;
    // the hash is not compared.
    const auto result = Play(Options(1, test::BattleBot::Kind::Steady, 2));
    EXPECT_EQ(result.outcome, Outcome::Win);
    EXPECT_EQ(result.kills, 3);
}

TEST_F(WholeBattleTest, TheSameBattleTwiceGivesTheSameTrace) {
    const auto first = Play(Options(1, test::BattleBot::Kind::Steady));
    const auto second = Play(Options(1, test::BattleBot::Kind::Steady));
    EXPECT_EQ(first.traceHash, second.traceHash);
    EXPECT_EQ(first.logicMs, second.logicMs);
    EXPECT_EQ(first.ticks, second.ticks);
    EXPECT_EQ(first.heroHp, second.heroHp);
    // A different bot must change the hash; otherwise a constant hash would pass the comparison
    // above.
    const auto other = Play(Options(1, test::BattleBot::Kind::Idle));
    EXPECT_NE(first.traceHash, other.traceHash);
}

// Each kind of boss: the melee boss (7), the freezing boss (8), the
// projectile boss (10), the meteor boss (11) and the laser boss (12, after a
// monster, in the joystick phase).
TEST_F(WholeBattleTest, ASteadyPlayerBeatsEveryKindOfBossAndAnIdleOneLoses) {
    for (const int32_t level : {7, 8, 10, 11, 12}) {
        const auto won = Play(Options(level, test::BattleBot::Kind::Steady));
        // The level is added to the message because the loop runs the same checks for five levels.
        EXPECT_EQ(won.outcome, Outcome::Win) << level;
        EXPECT_GT(won.heroHp, 0) << level;
        const auto lost = Play(Options(level, test::BattleBot::Kind::Idle));
        EXPECT_EQ(lost.outcome, Outcome::Lose) << level;
    }
}

TEST_F(WholeBattleTest, TooStrongASkillBossBeatsEvenASteadyPlayer) {
    // A local copy is edited, so the change ends with this test.
    test::TableFixture tables = test::BattleTables();
    for (BattleAgentGrowth& growth : tables.agentGrowth) {
        // Every growth row of this agent gets the new attack value. The steady bot wins level 12
        // with the unchanged tables, so this value alone turns the result.
        if (growth.Id == 502001) {
            growth.Atk = 5;
        }
    }
    // Replaces the tables loaded by SetUp and must happen before Play.
    tables.LoadIntoTableMgr();
    const auto result = Play(Options(12, test::BattleBot::Kind::Steady));
    EXPECT_EQ(result.outcome, Outcome::Lose);
    EXPECT_EQ(result.kills, 1); // the monster of wave 1
}

} // namespace
} // namespace bb
