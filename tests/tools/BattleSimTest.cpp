#include "battlesim/BattleSim.h"

#include "Core/Model/TableMgr/TableMgr.h"
#include "battlesim/SteadyPlayer.h"
#include "support/BattleTables.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "tablec/Tablec.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bb {
namespace {

class BattleSimTest : public ::testing::Test {
protected:
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    // The small battle tables plus a draw set: one-cell blocks of attack 2
    // (rarity 1) and three-cell blocks of attack 6 (rarity 2), drawn 3 : 1.
    static void LoadFixture() {
        test::TableFixture t = test::BattleTables();
        DrawBlockCommon common;
        common.Id = 1;
        common.RarityProbability = {75, 25, 0, 0};
        t.drawBlockCommon = {common};
        DrawBlock small;
        small.Id = 1;
        small.Probability = 10;
        small.Rarity = 1;
        DrawBlock large = small;
        large.Id = 2;
        large.Rarity = 2;
        t.drawBlock = {small, large};
        BlockShape one;
        one.Id = 1;
        one.Items = {"0,0"};
        BlockShape three;
        three.Id = 2;
        three.Items = {"0,0", "1,0", "2,0"};
        t.blockShape = {one, three};
        BlockGrowth g1;
        g1.Id = 101;
        g1.Attack = 2;
        BlockGrowth g2;
        g2.Id = 201;
        g2.Attack = 6;
        t.blockGrowth = {g1, g2};
        for (int32_t id = 1; id <= 7; ++id) {
            SwordGrowth sword;
            sword.Id = id;
            sword.BaseAttack = 100 * id;
            sword.SkillId = id - 1;
            sword.SkillAttack = 10 * id;
            t.swordGrowth.push_back(sword);
        }
        t.LoadIntoTableMgr();
    }

    static nlohmann::json Line(int32_t level, const BattleSimOptions& options = {}) {
        return nlohmann::json::parse(SimulateLevel(level, options, SteadyLevels()));
    }
};

TEST_F(BattleSimTest, TheArgumentsAreCheckedAndExplained) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--level", "7"}, true},
        {{"--all"}, true},
        {{"--level", "3", "--board", "2", "--blocks", "4", "--seed", "9", "--bot", "idle"}, true},
        {{}, false},
        {{"--all", "--level", "2"}, false},
        {{"--level", "51"}, false},
        {{"--level", "0"}, false},
        {{"--level", "x"}, false},
        {{"--level", "2", "--board", "8"}, false},
        {{"--level", "2", "--blocks", "-1"}, false},
        {{"--level", "2", "--blocks", "40"}, true},
        {{"--level", "2", "--blocks", "41"}, false},
        {{"--level", "2", "--blocks", "700000000"}, false},
        {{"--all", "--board", "2"}, false},
        {{"--level", "2", "--bot", "clever"}, false},
        {{"--level"}, false},
        {{"--level", "2", "--fast", "1"}, false},
        {{"--all", "--table"}, true},
        {{"--table", "--level", "4"}, true},
        {{"--level", "4", "--board", "2", "--blocks", "3", "--sword-atk", "21"}, true},
        {{"--level", "4", "--sword-atk", "-1"}, false},
        {{"--all", "--sword-atk", "21"}, false},
        {{"--steady"}, true},
        {{"--steady", "--all"}, false},
        {{"--steady", "--level", "3"}, false},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = ParseBattleSimArgs(c.args);
        EXPECT_EQ(parsed.options.has_value(), c.ok) << testing::PrintToString(c.args);
        if (!c.ok) {
            EXPECT_NE(parsed.error.find("usage: battlesim"), std::string::npos);
        }
    }
    const auto full =
        ParseBattleSimArgs({"--level", "3", "--board", "2", "--blocks", "4", "--seed", "9", "--bot", "idle"});
    EXPECT_EQ(*full.options->level, 3);
    EXPECT_EQ(*full.options->board, 2);
    EXPECT_EQ(*full.options->blocks, 4);
    EXPECT_EQ(full.options->seed, 9u);
    EXPECT_EQ(full.options->bot, test::BattleBot::Kind::Idle);
}

TEST_F(BattleSimTest, ALineHoldsTheFieldsInOrderAndRepeatsForTheSameArguments) {
    LoadFixture();
    const std::string first = SimulateLevel(1, {}, SteadyLevels());
    EXPECT_EQ(first.find("{\"level\":1,\"result\":\"win\",\"logic_ms\":"), 0u) << first;
    const auto line = nlohmann::ordered_json::parse(first);
    std::vector<std::string> keys;
    for (const auto& [key, value] : line.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "result", "logic_ms", "ticks", "kills", "coins", "hero_hp",
                                              "trace_hash"}));
    EXPECT_EQ(line["kills"], 3);
    EXPECT_EQ(line["coins"], 50);
    EXPECT_EQ(line["trace_hash"].get<std::string>().size(), 16u);
    EXPECT_EQ(SimulateLevel(1, {}, SteadyLevels()), first);
    BattleSimOptions idle;
    idle.bot = test::BattleBot::Kind::Idle;
    EXPECT_EQ(Line(1, idle)["result"], "lose");
}

// A battle that cannot end is reported as such, never as a defeat: here the
// enemies strike for nothing and the idle hero never strikes back.
TEST_F(BattleSimTest, ABattleThatNeverSettlesIsATimeout) {
    test::TableFixture t = test::BattleTables();
    for (BattleAgentGrowth& row : t.agentGrowth) {
        if (row.Id == 1001) {
            row.Atk = 0;
        }
    }
    t.LoadIntoTableMgr();
    BattleSimOptions idle;
    idle.bot = test::BattleBot::Kind::Idle;
    const auto line = Line(1, idle);
    EXPECT_EQ(line["result"], "timeout");
    EXPECT_EQ(line["logic_ms"].get<int>() / 1000, 600);
    BattleSimOptions table = idle;
    table.table = true;
    const std::string row = LevelTableRow(1, table, SteadyLevels());
    EXPECT_NE(row.find("| timeout |\n"), std::string::npos) << row;
}

// The most blocks a board holds, each of the largest attack a table can
// give, with the largest sword: the hero's attack saturates (the sanitizer
// build traps an overflow) and the battle is won, not healed away.
TEST_F(BattleSimTest, TheHerosAttackSaturatesAtTheMostBlocks) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    BattleSimOptions options;
    options.board = 7;
    options.blocks = kMostBlocksOnABoard;
    struct Case {
        int32_t blockAttack;
        int32_t heroAtk;
    };
    // The hero's own 10, the sword of board 6, 40 one-cell blocks.
    for (const Case c : {Case{2, kMax - 100 + 10 + 40 * 2}, Case{kMax, kMax}}) {
        test::TableFixture t = test::BattleTables();
        t.drawBlockCommon.resize(1);
        t.drawBlockCommon[0].Id = 1;
        t.drawBlockCommon[0].RarityProbability = {1, 0, 0, 0};
        t.drawBlock.resize(1);
        t.drawBlock[0].Id = 1;
        t.drawBlock[0].Probability = 1;
        t.drawBlock[0].Rarity = 1;
        t.blockShape.resize(1);
        t.blockShape[0].Id = 1;
        t.blockShape[0].Items = {"0,0"};
        t.blockGrowth.resize(1);
        t.blockGrowth[0].Id = 101;
        t.blockGrowth[0].Attack = c.blockAttack;
        t.swordGrowth.resize(1);
        t.swordGrowth[0].Id = 6;
        t.swordGrowth[0].BaseAttack = kMax - 100;
        t.LoadIntoTableMgr();
        const std::string row = LevelTableRow(1, options, SteadyLevels());
        EXPECT_NE(row.find(" | " + std::to_string(c.heroAtk) + " | win | "), std::string::npos) << row;
    }
}

// The fixture pays 50 kill coins for level 1 and 50 for level 2: one draw
// before level 2 and one more before level 3 (55). A one-cell block lands on
// the layout's bottom cell, a three-cell row on its middle row.
TEST_F(BattleSimTest, TheSteadyPlayerSpendsEachLevelsCoinsOnDrawsAndPlacesWhatFits) {
    LoadFixture();
    EXPECT_EQ(LevelKillCoins(1), 50);
    const std::vector<SteadyLevel> player = SteadyPlayerLevels(1);
    ASSERT_EQ(player.size(), 50u);
    EXPECT_EQ(player[0].board.blocks, 0);
    EXPECT_EQ(player[0].draws, 0);
    EXPECT_EQ(player[0].sword.baseAttack + player[0].sword.blockAttack, 0) << "level 1: a fresh hero";
    EXPECT_EQ(player[1].draws, 1);
    EXPECT_EQ(player[1].board.board, 1);
    EXPECT_EQ(player[1].board.blocks, 1);
    EXPECT_TRUE(player[1].sword.blockAttack == 2 || player[1].sword.blockAttack == 6) << player[1].sword.blockAttack;
    EXPECT_EQ(player[1].sword.baseAttack, 0) << "no sword row 0: layout 1 has no completed sword";
    EXPECT_EQ(SteadyPlayerLevels(1)[20].sword.blockAttack, player[20].sword.blockAttack) << "a seed repeats";
    // Every player has at least the sword of the level's chosen one three
    // times in four.
    const std::vector<SteadyLevel> chosen = SteadyLevels();
    for (const std::size_t level : {std::size_t{5}, std::size_t{20}, std::size_t{40}}) {
        const int32_t sword = chosen[level].sword.baseAttack + chosen[level].sword.blockAttack;
        int below = 0;
        for (int seed = 1; seed <= kSteadyPlayers; ++seed) {
            const SteadyLevel at = SteadyPlayerLevels(static_cast<uint64_t>(seed))[level];
            below += at.sword.baseAttack + at.sword.blockAttack < sword ? 1 : 0;
        }
        EXPECT_LE(below, kSteadyPlayers / 4) << "level " << level + 1;
    }
}

// A block that fits nowhere is dissolved for a fifth of its price: level 1's
// 50 coins buy one draw and 10 come back.
TEST_F(BattleSimTest, ADrawnBlockThatFitsNowhereIsDissolvedForItsRefund) {
    test::TableFixture t = test::BattleTables();
    DrawBlockCommon common;
    common.Id = 1;
    common.RarityProbability = {100, 0, 0, 0};
    t.drawBlockCommon = {common};
    DrawBlock square;
    square.Id = 1;
    square.Probability = 10;
    square.Rarity = 1;
    t.drawBlock = {square};
    BlockShape shape;
    shape.Id = 1;
    shape.Items = {"0,0", "1,0", "0,1", "1,1"}; // a square: layout 1 is a cross
    t.blockShape = {shape};
    BlockGrowth growth;
    growth.Id = 101;
    growth.Attack = 9;
    t.blockGrowth = {growth};
    t.LoadIntoTableMgr();
    const std::vector<SteadyLevel> player = SteadyPlayerLevels(1);
    EXPECT_EQ(player[1].draws, 1);
    EXPECT_EQ(player[1].board.blocks, 0);
    EXPECT_EQ(player[1].sword.blockAttack, 0);
    EXPECT_EQ(player[1].coins, 10);
}

TEST_F(BattleSimTest, TheSwordOfAGivenBoardCountsItsBlocksAtTheirExpectedAttack) {
    LoadFixture();
    const DrawExpectation draw = ExpectedDraw();
    EXPECT_DOUBLE_EQ(draw.cells, 0.75 * 1 + 0.25 * 3);
    EXPECT_DOUBLE_EQ(draw.attack, 0.75 * 2 + 0.25 * 6);
    EXPECT_EQ(SwordOf({3, 2, false}).baseAttack, 200);
    EXPECT_EQ(SwordOf({3, 2, false}).curSkillId, 1);
    EXPECT_EQ(SwordOf({3, 2, false}).blockAttack, 6);
    const SwordValues full = SwordOf({7, 0, true});
    EXPECT_EQ(full.baseAttack, 700);
    EXPECT_EQ(full.blockAttack, 0);
}

// The shipped content: the first battle is won by a steady new player and
// pays the coins the first tutorial guide needs; a player who never presses
// attack loses it.
TEST_F(BattleSimTest, TheShippedFirstLevelIsWonByASteadyPlayerAndPaysAHundredCoins) {
    test::TempDir bundle;
    std::ostringstream log;
    ASSERT_EQ(tablec::RunTablec(
                  {"--in", bb::test::SourcePath("content/tables").string(), "--out", bundle.Path().string()}, log, log),
              0)
        << log.str();
    ASSERT_FALSE(LoadBundleTables(bundle.Path().string()).has_value());
    const auto steady = Line(1);
    EXPECT_EQ(steady["result"], "win");
    EXPECT_GE(steady["coins"].get<int>(), 100);
    BattleSimOptions idle;
    idle.bot = test::BattleBot::Kind::Idle;
    EXPECT_EQ(Line(1, idle)["result"], "lose");
}

// The shipped content keeps what content/README.md says: the table there is
// what `battlesim --all --table` prints, and in it every level is won by the
// steady bot with the steady player's sword and lost by the idle bot.
TEST_F(BattleSimTest, TheShippedLevelsPlayAsTheContentReadmeShows) {
    test::TempDir bundle;
    std::ostringstream log;
    ASSERT_EQ(tablec::RunTablec(
                  {"--in", bb::test::SourcePath("content/tables").string(), "--out", bundle.Path().string()}, log, log),
              0)
        << log.str();
    ASSERT_FALSE(LoadBundleTables(bundle.Path().string()).has_value());
    std::string table = LevelTableHeader();
    std::vector<std::string> rows;
    const std::vector<SteadyLevel> steady = SteadyLevels();
    for (int32_t level = 1; level <= 50; ++level) {
        rows.push_back(LevelTableRow(level, {}, steady));
        table += rows.back();
    }
    for (const std::string& row : rows) {
        EXPECT_NE(row.find(" | win | "), std::string::npos) << row;
        EXPECT_EQ(row.substr(row.size() - 9), "| lose |\n") << row;
    }
    EXPECT_NE(rows[0].find("| 1 | 1 | 0 | 0 | 0 + 0 | 12 |"), std::string::npos) << rows[0]; // a fresh hero

    std::ifstream file(bb::test::SourcePath("content/README.md"));
    ASSERT_TRUE(file.good());
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string open = "<!-- battlesim --all --table -->\n";
    const std::size_t from = readme.find(open);
    const std::size_t to = readme.find("<!-- end of battlesim table -->");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()), table)
        << "content/README.md: paste in the output of battlesim --all --table";
}

// battlesim moves the units as the game does: given the board and sword the
// autoplayer fought each level with in the real game (content/README.md; the
// e2e tests keep that table current), it plays levels 1 to 12 and the boss
// levels to the same result, the battle's logic time within 15 %.
TEST_F(BattleSimTest, AgreesWithTheAutoplayerInTheRealGame) {
    test::TempDir bundle;
    std::ostringstream log;
    ASSERT_EQ(tablec::RunTablec(
                  {"--in", bb::test::SourcePath("content/tables").string(), "--out", bundle.Path().string()}, log, log),
              0)
        << log.str();
    ASSERT_FALSE(LoadBundleTables(bundle.Path().string()).has_value());
    std::ifstream file(bb::test::SourcePath("content/README.md"));
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t from = readme.find("<!-- autoplay --levels 50 --table -->");
    ASSERT_NE(from, std::string::npos);
    std::istringstream rows(readme.substr(from, readme.find("<!-- end of autoplay table -->") - from));
    std::set<int32_t> compared;
    for (std::string row; std::getline(rows, row);) {
        // | Level | Result | Board | Blocks | Draws | Sword | Logic time | Hero HP | Kill coins |
        std::vector<std::string> cells;
        std::istringstream parts(row);
        for (std::string cell; std::getline(parts, cell, '|');) {
            cells.push_back(cell);
        }
        if (cells.size() < 10 || cells[1].find_first_of("0123456789") == std::string::npos) {
            continue;
        }
        const int32_t level = std::stoi(cells[1]);
        if ((level > 12 && level % 10 != 0) || !compared.insert(level).second) {
            continue;
        }
        BattleSimOptions options;
        options.level = level;
        options.board = std::stoi(cells[3]);
        options.blocks = std::stoi(cells[4]);
        options.swordAtk = std::stoi(cells[6]);
        const auto line = Line(level, options);
        const std::string result = cells[2].substr(1, cells[2].size() - 2);
        const double autoplayMs = std::stod(cells[7]) * 1000.0;
        EXPECT_EQ(line["result"], result) << row;
        EXPECT_NEAR(line["logic_ms"].get<double>(), autoplayMs, 0.15 * autoplayMs) << row;
    }
    EXPECT_EQ(compared.size(), 16u);
}

TEST_F(BattleSimTest, MissingTablesAreReportedAndTheProgramFails) {
    test::TempDir empty;
    std::string out;
    std::string err;
    EXPECT_EQ(RunBattleSim({"--level", "1", "--bundle", empty.Path().string()}, out, err), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("tbsounds"), std::string::npos);
    EXPECT_EQ(RunBattleSim({"--level"}, out, err), 2);
}

} // namespace
} // namespace bb
