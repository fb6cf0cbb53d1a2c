/*
 * Checks how the sword's attack and skill are derived from the board and when the sword view is
 * opened. Init copies the values for a battle out of the current board and Release zeroes them,
 * while GetBaseAtk and GetBlockAtk read the board at the moment of the call. The sword in hand
 * belongs to the last completed layout, so a board on layout n gives sword n - 1, and a full
 * layout 7 gives sword 7. TipShow is called after a drop, and a flag in the saved record ends its
 * work once the last sword has been shown.
 */
#include "Core/Logic/Block/SwordGrowthManager.h"

#include "Core/Model/BoardData/BoardLayouts.h"
#include "support/BoardFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace bb {
namespace {

using Lines = std::vector<std::string>;

class SwordGrowthTest : public test::BoardTest {
protected:
    static SwordGrowthManager& sword() { return SwordGrowthManager::Instance(); }
    static void FillWithSingles() {
        // The range is evaluated once, so the loop keeps walking the cells of the old layout even
        // when its last drop moves the board on.
        for (const auto& cell : BoardLayouts::Cells(Board().Id)) {
            if (State(cell.first, cell.second) == BoardStateType::CanUse) {
                Placed(1, cell);
            }
        }
    }
};

// The fixture's swords: base 10 x id, skill id - 1, skill attack 100 x id;
// block attacks 1 (kind 1), 5 (kind 2), 7 (kind 3), no row for kinds 4, 5.
TEST_F(SwordGrowthTest, TheSwordValuesFollowTheBoard) {
    struct Case {
        const char* name;
        std::function<void()> board;
        // The first four values are fixed by Init. labelBlocks is what the live label shows, and
        // it differs from blockAttack in the full layout 7 case alone.
        int32_t baseAttack, blockAttack, curSkillId, skillAttack, labelBlocks;
    } cases[] = {
        {"layout 1, nothing placed: no sword 0", [] {}, 0, 0, 0, 0, 0},
        {"layout 1 with blocks: no sword, their attack",
         [] {
             Placed(2, {4, 4});
         },
         0, 5, 0, 0, 5},
        {"layout 3 with blocks of attack 5 and 7",
         [] {
             // Layout 3 means two completed layouts, hence sword 2: base 10 x 2 = 20, skill 2 - 1
             // = 1, skill attack 100 x 2 = 200. The blocks add 5 + 7 = 12.
             UseLayout(3);
             Placed(2, {4, 2});
             Placed(3, {3, 4});
         },
         20, 12, 1, 200, 12},
        {"a kind without growth row adds nothing",
         [] {
             UseLayout(2);
             Placed(4, {3, 4});
             Placed(1, {4, 2});
         },
         10, 1, 0, 100, 1},
        {"a full layout 7: sword 7 and no block attack in battle",
         [] {
             // The 40 singles are worth 1 each on the label, yet count as 0 in battle because the
             // board is full and sword 7 takes their place.
             UseLayout(7);
             FillWithSingles();
         },
         70, 0, 6, 700, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has run SetUp once for the whole test. Running it again gives each case a
        // fresh board, so blocks of the previous case cannot add to the sums.
        SetUp();
        c.board();
        sword().Init();
        EXPECT_EQ(sword().baseAttack, c.baseAttack);
        EXPECT_EQ(sword().blockAttack, c.blockAttack);
        EXPECT_EQ(sword().curSkillId, c.curSkillId);
        EXPECT_EQ(sword().skillAttack, c.skillAttack);
        EXPECT_EQ(sword().GetAddAttack(), c.baseAttack + c.blockAttack);
        // The board label reads the board now, without the full-board rule.
        EXPECT_EQ(sword().GetBaseAtk(), c.baseAttack);
        EXPECT_EQ(sword().GetBlockAtk(), c.labelBlocks);
    }
}

// A table of huge block attacks: the sums stop at the largest attack instead
// of wrapping round to a negative sword.
TEST_F(SwordGrowthTest, TheBlocksAttackSaturates) {
    test::TableFixture tables = test::BoardTables();
    for (BlockGrowth& row : tables.blockGrowth) {
        // Each row becomes 1073741824, so two blocks add up to 2147483648, one more than an
        // int32_t can hold.
        row.Attack = std::numeric_limits<int32_t>::max() / 2 + 1;
    }
    tables.LoadIntoTableMgr();
    UseLayout(3);
    Placed(2, {4, 2});
    Placed(3, {3, 4});
    sword().Init();
    EXPECT_EQ(sword().blockAttack, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(sword().GetBlockAtk(), std::numeric_limits<int32_t>::max());
    // The base attack of sword 2 comes on top of a block sum already at the limit, so this second
    // addition has to saturate as well.
    EXPECT_EQ(sword().GetAddAttack(), std::numeric_limits<int32_t>::max());
}

TEST_F(SwordGrowthTest, TheValuesStayFixedForTheBattleAndReleaseClearsThem) {
    UseLayout(3);
    Placed(2, {4, 2});
    sword().Init();
    // Dropped after Init: the battle value stays at 5, while the label follows the board to 5 + 7
    // = 12.
    Placed(3, {3, 4});
    EXPECT_EQ(sword().blockAttack, 5);
    EXPECT_EQ(sword().GetBlockAtk(), 12);
    sword().Release();
    EXPECT_EQ(sword().GetAddAttack(), 0);
    EXPECT_EQ(sword().curSkillId, 0);
    EXPECT_EQ(sword().skillAttack, 0);
}

TEST_F(SwordGrowthTest, TipShowOpensTheSwordViewForEachCompletedLayoutAndOnceForAFullLayoutSeven) {
    test::EventJournal journal;
    for (int32_t id = 1; id <= 6; ++id) {
        // No UseLayout is needed, as each completed fill leaves the board on the next layout.
        // TipShow then gets the id of the layout just finished, not the current one.
        FillWithSingles();
        ASSERT_EQ(Board().Id, id + 1);
        sword().TipShow(id);
    }
    Lines opened;
    for (const auto& line : journal.lines) {
        // The fills put their own block and board events into the same journal, so the view events
        // are picked out by prefix.
        if (line.rfind("OpenSwordView", 0) == 0) {
            opened.push_back(line);
        }
    }
    EXPECT_EQ(opened, (Lines{"OpenSwordView 1", "OpenSwordView 2", "OpenSwordView 3", "OpenSwordView 4",
                             "OpenSwordView 5", "OpenSwordView 6"}));

    journal.lines.clear();
    sword().TipShow(7); // layout 7 not full yet
    FillWithSingles();
    sword().TipShow(7);
    sword().TipShow(7);
    const auto last = Occupant(4, 9);
    // Emptying and refilling a cell makes layout 7 full again. The flag set by the first showing,
    // not the state of the board, keeps the view from opening a second time.
    boards().UnloadBlock(last);
    boards().SetBlock(last, {4, 9});
    sword().TipShow(7);
    Lines after;
    for (const auto& line : journal.lines) {
        if (line.rfind("OpenSwordView", 0) == 0) {
            after.push_back(line);
        }
    }
    EXPECT_EQ(after, (Lines{"OpenSwordView 7"}));
    EXPECT_TRUE(Record().configurationData.showedAllSwordView);
}

TEST_F(SwordGrowthTest, TipShowDoesNothingOnceTheLastSwordWasShown) {
    Record().configurationData.showedAllSwordView = true;
    FillWithSingles();
    // The journal starts after the fill, so a line in it could come from TipShow alone.
    test::EventJournal journal;
    sword().TipShow(1);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(SwordGrowthTest, TheUnusedSkillOperationsChangeTheSkillId) {
    UserDataController::AddSwordLv(3);
    // The getter follows the change at once, with no sword().Init() in between, unlike curSkillId.
    EXPECT_EQ(sword().GetSwordSkill(), 3);
    UserDataController::ClearSwordLv();
    EXPECT_EQ(sword().GetSwordSkill(), 0);
}

} // namespace
} // namespace bb
