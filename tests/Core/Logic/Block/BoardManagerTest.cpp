/*
 * Drives the board and its blocks through the singletons and checks the result in three places:
 * the cells of the current board, the block records, and the journal of raised events. The journal
 * is compared as an ordered list, so the sequence of events is part of what is tested. A block is
 * created waiting, a drop makes it used, and unloading or displacement makes it waiting again; a
 * drop that fills layouts 1 to 6 uses the placed blocks up and moves the record to the next board.
 * The numbers in the tests follow from the six cells of layout 1, (4,2), (3,3), (4,3), (5,3),
 * (4,4) and (4,5), unless a test calls UseLayout first.
 */
#include "Core/Logic/Block/BoardManager.h"

#include "Core/Model/BoardData/BoardLayouts.h"
#include "Core/Model/Data/UserDataJson.h"
#include "Core/Model/Data/UserDataRepair.h"
#include "support/BoardFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bb {
namespace {

using Lines = std::vector<std::string>;
using S = BoardStateType;

class BoardManagerTest : public test::BoardTest {
protected:
    static std::string Id(int64_t id) { return test::EventJournal::Id(id); }
    // Fills every free cell of the current board with single cells; the
    // journal sees only the last drop.
    void FillWithSingles(test::EventJournal& journal) {
        // The cell list is taken once, before the first drop. The last drop can switch Board() to
        // the next layout, and a list read again at that point would belong to the wrong board.
        const auto cells = BoardLayouts::Cells(Board().Id);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (State(cells[i].first, cells[i].second) != S::CanUse) {
                continue;
            }
            // Clearing before each drop leaves exactly the events of the final one, which is what
            // the completion tests count.
            journal.lines.clear();
            Placed(1, cells[i]);
        }
    }
};

TEST(BoardLayoutsTest, TheSevenLayoutsHaveTheirCellCountsAndAreMirrorSymmetric) {
    const int counts[] = {6, 16, 23, 31, 40, 35, 40};
    for (int32_t id = 1; id <= BoardLayouts::kCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(BoardLayouts::Cells(id).size(), static_cast<std::size_t>(counts[id - 1]));
        for (int32_t x = 0; x < BoardData::kColumns; ++x) {
            for (int32_t y = 0; y < BoardData::kRows; ++y) {
                // Column 4 is the mirror axis, so x pairs with 8 - x: 3 with 5, 0 with 8, and 4
                // with itself.
                EXPECT_EQ(BoardLayouts::Contains(id, x, y), BoardLayouts::Contains(id, 8 - x, y)) << x << "," << y;
            }
        }
    }
    // Spot checks of the pictures' orientation: row 0 is the bottom row.
    EXPECT_TRUE(BoardLayouts::Contains(1, 4, 5));
    EXPECT_TRUE(BoardLayouts::Contains(1, 3, 3));
    // Layout 1 ends at row 5 in column 4. An upside-down picture would put its cells in other
    // rows, which a left-right symmetry check cannot notice.
    EXPECT_FALSE(BoardLayouts::Contains(1, 4, 6));
    EXPECT_TRUE(BoardLayouts::Contains(7, 1, 0));
    EXPECT_TRUE(BoardLayouts::Contains(6, 0, 1));
    // Ids on both sides of 1 to 7 give an empty list rather than an error.
    EXPECT_TRUE(BoardLayouts::Cells(0).empty());
    EXPECT_TRUE(BoardLayouts::Cells(8).empty());
}

TEST_F(BoardManagerTest, InitGivesANewRecordLayoutOneAndKeepsASavedBoard) {
    EXPECT_EQ(Board().Id, 1);
    // The pointers are compared: the record holds the manager's own board object, not an equal
    // copy of it.
    EXPECT_EQ(UserDataController::GetBoardData(), boards().boards[0]);
    ASSERT_EQ(boards().boards.size(), 7u);
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(boards().boards[i]->Id, i + 1);
    }

    auto saved = std::make_shared<BoardData>(3, BoardLayouts::Cells(3));
    // The saved board is not one of the objects in boards().boards. Init must leave that very
    // pointer in the record, since swapping in its own layout 3 board would lose the placed
    // blocks.
    Record().boardData = saved;
    boards().Init();
    EXPECT_EQ(UserDataController::GetBoardData(), saved);
}

// IsNotUse answers true when at least one cell of the block, shifted by the anchor, is off the
// grid or outside the layout. The anchor itself may be fine: across at (8,3) fails because of
// (9,3), and up at (4,9) because of (4,10).
TEST_F(BoardManagerTest, IsNotUseAtEveryBorderAndOnCellsOutsideTheLayout) {
    UseLayout(5);                       // rows 3 and 4 are full width there
    const int64_t across = NewBlock(3); // (0,0) (1,0)
    const int64_t up = NewBlock(2);     // (0,0) (0,1)
    struct Case {
        int64_t block;
        BoardManager::Cell anchor;
        bool notUse;
    } cases[] = {
        {across, {0, 3}, false},    {across, {7, 3}, false},    {across, {8, 3}, true},
        {across, {-1, 3}, true},    {up, {4, 0}, false},        {up, {4, 8}, false},
        {up, {4, 9}, true},         {up, {4, -1}, true},        {across, {0, 2}, true}, // (1,2) is not part of layout 5
        {up, {0, 4}, true},                                                             // (0,5) is not part of layout 5
        {up, {INT32_MAX, 0}, true}, {up, {0, INT32_MIN}, true}, {12345, {4, 3}, true},  // not a block the player holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.anchor.first) + "," + std::to_string(c.anchor.second));
        EXPECT_EQ(boards().IsNotUse(c.block, c.anchor), c.notUse);
    }
}

TEST_F(BoardManagerTest, APlacementCoversItsCellsAndRaisesLoadBlock) {
    test::EventJournal journal;
    const int64_t a = Placed(3, {3, 3});

    // A drop on free cells raises one event, carrying the anchor and not the list of covered
    // cells.
    EXPECT_EQ(journal.lines, (Lines{"loadBlock " + Id(a) + " (3,3)"}));
    EXPECT_EQ(State(3, 3), S::Used);
    EXPECT_EQ(State(4, 3), S::Used);
    EXPECT_EQ(Occupant(4, 3), a);
    EXPECT_TRUE(blocks().GetBlock(a)->isUsed);
    EXPECT_EQ(blocks().GetBlock(a)->pos, (BlockItem::Cell{3, 3}));
}

// Both cells of the new block belong to the same old one, so a displacement done cell by cell
// would raise UnloadBlock twice. The old block goes back to waiting before the new one is reported
// as loaded.
TEST_F(BoardManagerTest, ABlockCoveringTwoCellsOfAnotherDisplacesItOnce) {
    const int64_t a = Placed(3, {3, 3});
    test::EventJournal journal;
    const int64_t b = Placed(3, {3, 3});

    EXPECT_EQ(journal.lines, (Lines{"UnloadBlock " + Id(a), "loadBlock " + Id(b) + " (3,3)"}));
    EXPECT_FALSE(blocks().GetBlock(a)->isUsed);
    EXPECT_EQ(blocks().GetBlock(a)->pos, (BlockItem::Cell{3, 3})) << "the anchor is kept";
    EXPECT_EQ(Occupant(3, 3), b);
    EXPECT_EQ(Occupant(4, 3), b);
}

TEST_F(BoardManagerTest, MovingAPlacedBlockFreesTheCellsItLeaves) {
    const int64_t a = Placed(2, {4, 2}); // (4,2) (4,3)
    test::EventJournal journal;
    // SetBlock on a placed block acts as an unload followed by a load under the same id. Without
    // the unload step (4,2) and (4,3) would stay occupied by a block that now stands at (4,4).
    boards().SetBlock(a, {4, 4}); // (4,4) (4,5)

    EXPECT_EQ(journal.lines, (Lines{"UnloadBlock " + Id(a), "loadBlock " + Id(a) + " (4,4)"}));
    EXPECT_EQ(State(4, 2), S::CanUse);
    EXPECT_EQ(Occupant(4, 2), 0);
    EXPECT_EQ(State(4, 3), S::CanUse);
    EXPECT_EQ(State(4, 5), S::Used);
}

// The position outlives the unload, so isUsed and not pos tells whether a block is on the board.
TEST_F(BoardManagerTest, UnloadFreesTheCellsAndKeepsThePosition) {
    const int64_t a = Placed(3, {3, 3});
    test::EventJournal journal;
    boards().UnloadBlock(a);

    EXPECT_EQ(journal.lines, (Lines{"UnloadBlock " + Id(a)}));
    EXPECT_EQ(State(3, 3), S::CanUse);
    EXPECT_EQ(Occupant(4, 3), 0);
    EXPECT_FALSE(blocks().GetBlock(a)->isUsed);
    EXPECT_EQ(blocks().GetBlock(a)->pos, (BlockItem::Cell{3, 3}));
}

TEST_F(BoardManagerTest, BrokenPreconditionsAreRefusedWithoutAnyChange) {
    const int64_t placed = Placed(3, {3, 3});
    const int64_t waiting = NewBlock(2);
    // The whole record is written out as text before and after, which catches a change in a field
    // that no single check here names.
    const std::string before = UserDataJson::Write(Record());
    test::EventJournal journal;

    boards().SetBlock(999, {4, 4});     // unknown block
    boards().SetBlock(waiting, {0, 0}); // anchor outside the layout
    boards().SetBlock(placed, {4, 9});  // second cell off the grid
    boards().UnloadBlock(waiting);      // not placed
    boards().UnloadBlock(999);          // unknown block

    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(UserDataJson::Write(Record()), before);
}

TEST_F(BoardManagerTest, CompletingLayoutsOneToSixUsesTheBlocksUpAndMovesOn) {
    for (int32_t id = 1; id <= 6; ++id) {
        SCOPED_TRACE(id);
        UseLayout(id);
        const int64_t waiting = NewBlock(2);
        // This is a shared pointer to the block map. Comparing it later shows that the next board
        // took over the same map object, not a copy with equal contents.
        const auto map = Board().allBlocks;
        test::EventJournal journal;
        FillWithSingles(journal);

        // One RemoveBlock for each single plus one UpdateBoard: layout 1 with 6 cells gives 7
        // lines. The completing drop raises no loadBlock of its own.
        ASSERT_EQ(journal.lines.size(), BoardLayouts::Cells(id).size() + 1);
        for (std::size_t i = 0; i + 1 < journal.lines.size(); ++i) {
            EXPECT_EQ(journal.lines[i].rfind("RemoveBlock ", 0), 0u) << journal.lines[i];
        }
        EXPECT_EQ(journal.lines.back(), "UpdateBoard " + std::to_string(id + 1));
        EXPECT_EQ(Board().Id, id + 1);
        EXPECT_EQ(UserDataController::GetBoardData(), boards().boards[id]);
        EXPECT_EQ(Board().allBlocks, map) << "the same map carries the waiting blocks over";
        // The placed blocks are gone from the map, while the waiting one made before the fill
        // survives the change of layout.
        EXPECT_EQ(blocks().GetAllUsed().Count(), 0u);
        EXPECT_NE(blocks().GetBlock(waiting), nullptr);
    }
}

TEST_F(BoardManagerTest, TheDropThatCompletesALayoutRaisesRemoveBlockForEveryPlacedBlockThenUpdateBoard) {
    const int64_t a = Placed(3, {3, 3}); // (3,3) (4,3)
    const int64_t b = Placed(2, {4, 4}); // (4,4) (4,5)
    const int64_t c = Placed(1, {4, 2});
    test::EventJournal journal;
    // The first three blocks cover 2 + 2 + 1 = 5 of the 6 cells, so this single on (5,3) completes
    // the layout. It is used up with the others at once, and the removals come in the order the
    // blocks were made.
    const int64_t d = Placed(1, {5, 3});

    EXPECT_EQ(journal.lines, (Lines{"RemoveBlock " + Id(a), "RemoveBlock " + Id(b), "RemoveBlock " + Id(c),
                                    "RemoveBlock " + Id(d), "UpdateBoard 2"}));
}

// Layout 7 is the last one, so filling it removes nothing and changes no board: the final drop
// raises a plain loadBlock and the 40 blocks stay used.
TEST_F(BoardManagerTest, AFullLayoutSevenStaysAndRaisesLoadBlockOnEveryRefill) {
    UseLayout(7);
    test::EventJournal journal;
    FillWithSingles(journal);

    ASSERT_EQ(journal.lines.size(), 1u);
    EXPECT_EQ(journal.lines[0].rfind("loadBlock ", 0), 0u);
    EXPECT_TRUE(boards().IsAllUse());
    EXPECT_EQ(Board().Id, 7);
    EXPECT_EQ(blocks().GetAllUsed().Count(), 40u);

    const int64_t corner = Occupant(1, 0);
    boards().UnloadBlock(corner);
    EXPECT_FALSE(boards().IsAllUse());
    EXPECT_EQ(State(1, 0), S::CanUse);
    journal.lines.clear();
    // Filling the gap completes the layout a second time, and again this is handled as an ordinary
    // drop.
    boards().SetBlock(corner, {1, 0});
    EXPECT_EQ(journal.lines, (Lines{"loadBlock " + Id(corner) + " (1,0)"}));
    EXPECT_EQ(Board().Id, 7);

    // A drop on the full board displaces and stays.
    journal.lines.clear();
    const int64_t other = Placed(1, {1, 0});
    EXPECT_EQ(journal.lines, (Lines{"UnloadBlock " + Id(corner), "loadBlock " + Id(other) + " (1,0)"}));
}

TEST_F(BoardManagerTest, IsAllUseAnswersFalseWhileAFreeCellIsLeft) {
    EXPECT_FALSE(boards().IsAllUse());
    Placed(3, {3, 3});
    Placed(2, {4, 4});
    Placed(1, {4, 2});
    // Five of the six cells are covered and (5,3) is free.
    EXPECT_FALSE(boards().IsAllUse());
}

TEST_F(BoardManagerTest, ABoardSavedOnLayoutFourLoadsWithItsCellsAndCompletesToLayoutFive) {
    UseLayout(4);
    const int64_t pair = Placed(2, {4, 0}); // (4,0) (4,1)
    const auto cells = BoardLayouts::Cells(4);
    for (const auto& [x, y] : cells) {
        // The state check skips the two cells of the pair, and (7,2) is left open on purpose: 31
        // cells - 2 - 1 gives 28 singles, one drop short of completion.
        if (State(x, y) == S::CanUse && !(x == 7 && y == 2)) {
            Placed(1, {x, y});
        }
    }
    const std::string text = UserDataJson::Write(Record());

    // A new start: a fresh board manager and the record read back.
    BoardManager::ResetInstanceForTest();
    UserData::Instance = UserDataJson::Read(text);
    // An empty answer means that a record written by the game itself needs no repair. The check
    // runs before Init, on the record as it was read.
    EXPECT_TRUE(UserDataRepair::Repair(Record()).empty());
    boards().Init();
    EXPECT_EQ(Board().Id, 4);
    EXPECT_EQ(Occupant(4, 1), pair);
    EXPECT_EQ(State(7, 2), S::CanUse);

    test::EventJournal journal;
    Placed(1, {7, 2});
    // The same drop first raises a RemoveBlock for each placed block, hence the look at the last
    // line.
    EXPECT_EQ(journal.lines.back(), "UpdateBoard 5");
    EXPECT_EQ(Board().Id, 5);
}

// ---------------------------------------------------------------- blocks

TEST_F(BoardManagerTest, CreateBlockMakesAWaitingBlockWithTheTablesShape) {
    test::EventJournal journal;
    auto card = std::make_shared<BlockData>();
    card->Init(3, 1);
    const auto item = blocks().CreateBlock(card);

    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(item->Id, 17210000000000);
    EXPECT_EQ(item->typeId, 3);
    EXPECT_FALSE(item->isUsed);
    // The block keeps the card it was made from, by pointer, next to the table entry for its
    // shape.
    EXPECT_EQ(item->blockData, card);
    EXPECT_EQ(item->unitData, TableMgr::Instance().GetBlock(3));
    EXPECT_EQ(item->pos, (BlockItem::Cell{0, 0}));
    EXPECT_EQ(blocks().GetBlock(item->Id), item);
    EXPECT_EQ(blocks().GetBlock(1), nullptr);
}

TEST_F(BoardManagerTest, ANewBlockIdMovesPastAnIdThePlayerAlreadyHolds) {
    // A saved block made when the clock stood where it stands now again.
    auto saved = std::make_shared<BlockItem>();
    saved->Id = 17210000000000;
    Board().allBlocks->Add(saved->Id, saved);
    auto card = std::make_shared<BlockData>();
    card->Init(1, 1);

    const auto item = blocks().CreateBlock(card);

    // The id that the clock gives is taken, so the next free number is used: ...000 becomes
    // ...001. Reusing the id would put two blocks under one key of the map.
    EXPECT_EQ(item->Id, 17210000000001);
    EXPECT_EQ(blocks().GetBlock(17210000000000), saved);
    EXPECT_EQ(Board().allBlocks->Count(), 2u);
}

TEST_F(BoardManagerTest, ACardOfNoKnownShapeMakesNoBlock) {
    auto card = std::make_shared<BlockData>();
    card->Init(9, 1);
    // The shape is looked up before the block enters the map, so the exception leaves no half-made
    // block behind.
    EXPECT_THROW(blocks().CreateBlock(card), TableKeyError);
    EXPECT_TRUE(Board().allBlocks->Empty());
}

TEST_F(BoardManagerTest, SnapshotsOfPlacedAndWaitingBlocksDoNotFollowLaterChanges) {
    const int64_t a = Placed(3, {3, 3});
    const int64_t b = NewBlock(1);
    const int64_t c = NewBlock(2);
    // Both calls return maps of their own. That lets a caller unload or remove blocks while it
    // walks the result.
    const auto used = blocks().GetAllUsed();
    const auto waiting = blocks().GetAllUnUsed();
    boards().UnloadBlock(a);
    NewBlock(1);

    ASSERT_EQ(used.Count(), 1u);
    EXPECT_TRUE(used.Contains(a));
    ASSERT_EQ(waiting.Count(), 2u);
    EXPECT_EQ(waiting.begin()->first, b);
    EXPECT_TRUE(waiting.Contains(c));
}

TEST_F(BoardManagerTest, DissolvingNothingChangesNothing) {
    Placed(3, {3, 3});
    test::EventJournal journal;
    // A placed block is not dissolved. With nothing waiting the answer is false, and neither coins
    // nor breakCount move.
    EXPECT_FALSE(blocks().DissolveBlock());
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(Record().breakCount, 0);
    EXPECT_EQ(Record().coin, 0);
}

TEST_F(BoardManagerTest, DissolvingThreeWaitingBlocksRefundsEachAndCountsOnce) {
    const int64_t placed = Placed(3, {3, 3});
    const int64_t w1 = NewBlock(1);
    const int64_t w2 = NewBlock(2);
    const int64_t w3 = NewBlock(3);
    Record().rollCount = 2; // two paid draws: the one just paid cost 55
    test::EventJournal journal;

    EXPECT_TRUE(blocks().DissolveBlock());

    // Each block is refunded before its removal is reported, so the two events alternate instead
    // of forming two groups.
    EXPECT_EQ(journal.lines, (Lines{"OnCoinAdd", "RemoveBlock " + Id(w1), "OnCoinAdd", "RemoveBlock " + Id(w2),
                                    "OnCoinAdd", "RemoveBlock " + Id(w3)}));
    // A fifth of 55 is 11 for each of the three blocks, 33 in total, while breakCount rises by one
    // per call and not per block.
    EXPECT_EQ(Record().coin, 3 * 11);
    EXPECT_EQ(Record().breakCount, 1);
    EXPECT_EQ(Board().allBlocks->Count(), 1u);
    EXPECT_NE(blocks().GetBlock(placed), nullptr);
}

} // namespace
} // namespace bb
