// The board screen: the cells and cards it draws, drag and drop onto the
// board, draws, the start button and its labels.
#include "Core/View/UI/MainView/MainView.h"

#include "Core/Model/BoardData/BoardLayouts.h"
#include "Core/View/UI/MainView/AtkShowAnim.h"
#include "Core/View/UI/MainView/BlockView.h"
#include "Core/View/UI/SwordView/SwordView.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "support/ViewFixture.h"

#include <gmock/gmock.h>

namespace bb {
namespace {

using ::testing::ElementsAre;

// Works on the real board screen: each test sets blocks up in the model, opens the screen, drives
// it with pointer frames, then checks both the model and the nodes that were drawn.
class BoardScreen : public test::ViewTest {
protected:
    MainView& Main() { return View<MainView>(); }
    // Dereferences the component holder unchecked, so call it only once the screen has been opened
    // and holds its copy.
    MainViewComponents& Parts() { return *Main().LoadComponents(); }

    // Opens the board screen and lets the card panel lay itself out.
    void Open() {
        OpenMainUI();
        Idle(1);
    }
    // Counts the active cell images. At rest these are the covers outside the layout, so the count
    // is 90 minus the layout's size; during a drag the highlighted layout cells are active too and
    // would add to it.
    int ShownCells() {
        int shown = 0;
        for (int32_t x = 0; x < BoardData::kColumns; ++x) {
            for (int32_t y = 0; y < BoardData::kRows; ++y) {
                shown += Main().CellImage(x, y)->GetNode().ActiveSelf() ? 1 : 0;
            }
        }
        return shown;
    }
    static int LayoutSize(int32_t id) { return static_cast<int>(BoardLayouts::Cells(id).size()); }
    // The screen point at which dragging a card of this block puts its
    // anchor cell's centre on cell (x, y): the card rides 0.75 above the
    // finger and its anchor lies OriginOffset below the card.
    glm::vec2 DropPointFor(int64_t id, int32_t x, int32_t y) {
        // OriginOffset is in canvas units, and kScale turns it into the world units of the cell
        // positions below.
        const glm::vec3 offset = Main().Card(id)->GetComponent<BlockView>()->OriginOffset * engine::Canvas::kScale;
        // The drag solved backwards. The card sits at finger + lift and its anchor at card -
        // offset, so an anchor on the cell needs finger = cell - lift + offset.
        return ScreenOf(Main().CellWorldPosition(x, y) - glm::vec3(0.0f, MainView::kDragLift, 0.0f) + offset);
    }
    // Reads where the card is now. Cards move when the panel lays out or a drop lands, so ask
    // again before each press.
    glm::vec2 CardPoint(int64_t id) { return ScreenOf(*Main().Card(id)); }
    std::string AtkText() { return Parts().atkText->Text(); }
};

// One block is placed in the model and one left waiting before the screen opens, so this checks
// what opening builds from existing data, with no drag involved.
TEST_F(BoardScreen, OpeningCoversTheCellsOutsideTheLayoutAndLaysOutACardForEveryBlock) {
    const int64_t placed = Placed(2, {4, 4});
    const int64_t waiting = NewBlock(3);
    Open();
    // The grid has 9 columns and 10 rows, hence 90 cells; the game starts on layout 1.
    EXPECT_EQ(ShownCells(), 90 - LayoutSize(1));
    EXPECT_FALSE(Main().CellImage(4, 4)->GetNode().ActiveSelf()) << "a layout cell is not covered";
    EXPECT_EQ(Main().CellImage(0, 0)->Sprite(), "Cell_Cover");

    // Fatal on failure, because the cards looked up below are dereferenced.
    ASSERT_EQ(Main().CardCount(), 2u);
    engine::Node* onBoard = Main().Card(placed);
    EXPECT_EQ(onBoard->Name(), "Block2");
    EXPECT_EQ(onBoard->Parent(), &Parts().board->GetNode());
    // Cell and card are both placed relative to the board, so local positions compare directly.
    // The card stands OriginOffset away from the cell, which puts its anchor exactly on it.
    const glm::vec3 expected =
        glm::vec3(Main().CellImage(4, 4)->GetNode().LocalPosition()) + onBoard->GetComponent<BlockView>()->OriginOffset;
    EXPECT_EQ(onBoard->LocalPosition(), expected) << "the anchor cell under its cell";
    EXPECT_EQ(Main().Card(waiting)->Parent(), &Parts().blockPanel->GetNode());

    EXPECT_EQ(Parts().lvText->Text(), "Lv: 1");
    EXPECT_EQ(Parts().drawPayText->Text(), "Reroll 50");
    // Only the placed block counts towards the attack; the waiting one adds nothing.
    EXPECT_EQ(AtkText(), "+ 5 ATK") << "the placed vertical pair gives 5";
}

// Steps the pointer frame by frame instead of using Drag, because the highlight exists only while
// the button is held over the target.
TEST_F(BoardScreen, DraggingACardHighlightsWhereItFitsAndDroppingItPlacesIt) {
    const int64_t id = NewBlock(2);
    Open();
    PointerFrame(CardPoint(id), true);
    const glm::vec2 target = DropPointFor(id, 4, 4);
    // Two moves with the button held: the first stops 40 short of the drop point, the second lands
    // on it, so the highlight has to follow the last position.
    PointerFrame(target + glm::vec2(0.0f, 40.0f), true);
    PointerFrame(target, true);
    // Block 2 is a vertical pair, so an anchor on (4, 4) also takes (4, 5).
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{4, 5}}) {
        engine::Image* cell = Main().CellImage(x, y);
        EXPECT_TRUE(cell->GetNode().ActiveSelf()) << x << "," << y;
        // The highlight reuses the cell's own cover image: it swaps in the block's sprite, makes
        // it translucent and draws it slightly larger than the cell.
        EXPECT_EQ(cell->Sprite(), "Cell_2");
        EXPECT_FLOAT_EQ(cell->Color().a, 150.0f / 255.0f);
        EXPECT_FLOAT_EQ(cell->GetNode().LocalScale().x, 1.065f);
    }
    // (4, 3) belongs to the layout but not to the dragged pair, so its cover stays hidden.
    EXPECT_FALSE(Main().CellImage(4, 3)->GetNode().ActiveSelf());
    EXPECT_NE(Main().Card(id)->Parent(), &Parts().blockPanel->GetNode()) << "out of the panel while dragged";

    // Releasing on the same point is the drop. The block takes the anchor cell as its position and
    // the card moves from the drag to the board.
    PointerFrame(target, false);
    const std::shared_ptr<BlockItem> block = BlockManager::Instance().GetBlock(id);
    EXPECT_TRUE(block->isUsed);
    EXPECT_EQ(block->pos, (BoardManager::Cell{4, 4}));
    EXPECT_EQ(Main().Card(id)->Parent(), &Parts().board->GetNode());
    EXPECT_EQ(ShownCells(), 90 - LayoutSize(1)) << "the highlight is gone";
    EXPECT_EQ(AtkText(), "+ 5 ATK");
    EXPECT_TRUE(Parts().atkAnim->AddAnim()->GetNode().ActiveSelf());
    EXPECT_EQ(Parts().atkAnim->AddText()->Text(), "+ 5");
    // Sixteen logic frames carry the time just past the pop-up's 0.5 s.
    LogicFrames(16);
    EXPECT_FALSE(Parts().atkAnim->AddAnim()->GetNode().ActiveSelf()) << "the pop-up hides after 0.5 s of logic time";
}

// Covers two ways for a drop to fail. A waiting card simply returns to the panel, while a placed
// card also loses its place and the attack it gave.
TEST_F(BoardScreen, ADropWhereTheBlockDoesNotFitOrOffTheBoardPutsTheCardBack) {
    const int64_t placed = Placed(2, {4, 4});
    const int64_t waiting = NewBlock(3);
    Open();
    // The horizontal pair with its anchor on (5, 4): (6, 4) is not part of layout 1.
    const glm::vec2 misfit = DropPointFor(waiting, 5, 4);
    Drag(CardPoint(waiting), misfit);
    // The model must be untouched by the failed drop, not just the card's position.
    EXPECT_FALSE(BlockManager::Instance().GetBlock(waiting)->isUsed);
    EXPECT_EQ(Main().Card(waiting)->Parent(), &Parts().blockPanel->GetNode());

    // The placed card dragged below the board: taken off, back to the panel.
    Drag(CardPoint(placed), ScreenOf(Parts().startBtn->Position()) + glm::vec2(0.0f, 120.0f));
    EXPECT_FALSE(BlockManager::Instance().GetBlock(placed)->isUsed);
    EXPECT_EQ(Main().Card(placed)->Parent(), &Parts().blockPanel->GetNode());
    // Taking off the only placed block brings the total from 5 to 0, and the loss has its own
    // pop-up, separate from the one for gains.
    EXPECT_EQ(AtkText(), "+ 0 ATK");
    EXPECT_TRUE(Parts().atkAnim->DecAnim()->GetNode().ActiveSelf());
    EXPECT_EQ(Parts().atkAnim->DecText()->Text(), "- 5");
}

// A press already takes a placed card off the board, so a plain tap is an unload followed by a
// load on the cell it came from.
TEST_F(BoardScreen, APlacedCardTappedWithoutADragIsPlacedAgainOnItsOwnCell) {
    const int64_t placed = Placed(2, {4, 4});
    Open();
    // Created after the block is placed and the screen opened, so that it records the tap's events
    // alone.
    test::EventJournal journal;
    Click(CardPoint(placed));
    EXPECT_THAT(journal.lines, ElementsAre("UnloadBlock " + test::EventJournal::Id(placed),
                                           "loadBlock " + test::EventJournal::Id(placed) + " (4,4)"));
    EXPECT_EQ(Main().Card(placed)->Parent(), &Parts().board->GetNode());
}

// The range check includes the board's edges, yet the cell computed there lies one past the last:
// column 9 where 0 to 8 exist, row 10 where 0 to 9 exist. Code that uses the cell must check it
// against the grid as well.
TEST_F(BoardScreen, AnAnchorOnTheBoardsRightOrTopEdgeIsInRangeButOffTheGrid) {
    Open();
    const glm::vec3 centre = Parts().board->GetNode().Position();
    // Half the board's size, turned from canvas units into the world units that the range check
    // takes.
    const glm::vec2 half = Parts().board->Size() * engine::Canvas::kScale * 0.5f;
    const glm::vec3 rightEdge = centre + glm::vec3(half.x, 0.0f, 0.0f);
    const glm::vec3 topEdge = centre + glm::vec3(0.0f, half.y, 0.0f);
    EXPECT_TRUE(Main().CheckInRange(rightEdge));
    EXPECT_EQ(Main().GetBoardPos(rightEdge).first, 9);
    EXPECT_TRUE(Main().CheckInRange(topEdge));
    EXPECT_EQ(Main().GetBoardPos(topEdge).second, 10);
    EXPECT_FALSE(Main().CheckInRange(rightEdge + glm::vec3(0.001f, 0.0f, 0.0f)));
    // A cell's centre must map back to the same cell, as DropPointFor relies on it.
    EXPECT_EQ(Main().GetBoardPos(Main().CellWorldPosition(3, 7)), (MainView::Cell{3, 7}));
}

// The drop on (5, 3) fills what the three placed blocks leave open in layout 1. The board then
// moves on to layout 2, dropping the used cards and keeping the waiting one.
TEST_F(BoardScreen, ADropThatCompletesTheLayoutClearsTheBoardForTheNextAndShowsTheSword) {
    Placed(2, {4, 4}); // (4, 4), (4, 5)
    Placed(3, {3, 3}); // (3, 3), (4, 3)
    Placed(1, {4, 2});
    const int64_t last = NewBlock(1);
    const int64_t spare = NewBlock(3);
    Open();
    Drag(CardPoint(last), DropPointFor(last, 5, 3));
    EXPECT_EQ(UserDataController::GetBoardData()->Id, 2);
    EXPECT_EQ(Main().CardCount(), 1u) << "every placed card went, the dropped one included";
    EXPECT_NE(Main().Card(spare), nullptr);
    // The covers are redrawn for layout 2, so the count has to follow the new layout's size.
    EXPECT_EQ(ShownCells(), 90 - LayoutSize(2));
    EXPECT_TRUE(View<SwordView>().IsOnShow());
    Idle(2);
    EXPECT_EQ(Main().Card(spare)->Parent(), &Parts().blockPanel->GetNode());
}

// Follows the coins through two draws from a purse of 1000. The first costs 50 and leaves 950. The
// second costs 55 and returns 11 for the waiting card, which leaves 906.
TEST_F(BoardScreen, ADrawPaysDissolvesTheWaitingCardsReportsAndDealsTheNewCard) {
    Open();
    Idle(5);
    Click(*Parts().drawCardBtn);
    ASSERT_EQ(Main().CardCount(), 1u);
    EXPECT_EQ(UserData::Instance->rollCount, 1);
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 950);
    EXPECT_EQ(Parts().drawPayText->Text(), "Reroll 55");
    // Fatal on failure, since the next lines index the first report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "DrawCard");
    EXPECT_THAT(reports[0].second, ::testing::HasSubstr("DrawCount 1@BreakCount 0"));

    // Idle frames keep the two clicks apart; a click listener drops one that follows the last too
    // closely.
    Idle(5);
    Click(*Parts().drawCardBtn);
    EXPECT_EQ(Main().CardCount(), 1u) << "the waiting card was dissolved";
    // The model has the refund at once, while the counter shows it only after the coins have
    // flown, which is why its text is read after the 30 frames below.
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 950 - 55 + 11) << "a fifth of the price back";
    EXPECT_EQ(Parts().coinItem->CoinGroup()->Alpha(), 1.0f) << "the refund's coins fly";
    Idle(30);
    EXPECT_EQ(Parts().coinItem->CoinText()->Text(), std::to_string(950 - 55 + 11));
    EXPECT_EQ(Parts().coinItem->CoinGroup()->Alpha(), 0.0f);
}

TEST_F(BoardScreen, WithoutABoardADrawTakesNothingAndDealsNothing) {
    Open();
    Idle(5);
    // The board is taken away only after the screen is open, so it is the click that meets the
    // null. The draw must stop before it charges, counts or reports.
    UserData::Instance->boardData = nullptr;
    Click(*Parts().drawCardBtn);
    EXPECT_EQ(Main().CardCount(), 0u);
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 1000);
    EXPECT_EQ(UserData::Instance->rollCount, 0);
    EXPECT_TRUE(reports.empty());
}

// Tests both sides of the limit: 49 coins fall short of the price of 50 and 50 coins meet it;
// level 10 shows the boss icon and level 11 the soldier.
TEST_F(BoardScreen, ThePriceIsRedWhileTheCoinsFallShortAndTheIconFollowsTheBossLevels) {
    struct Case {
        int32_t coins;
        int32_t level;
        glm::vec4 colour;
        bool boss;
    };
    for (const Case c : {Case{49, 10, {1, 0, 0, 1}, true}, Case{50, 11, {1, 1, 1, 1}, false}}) {
        // Set before the screen opens, because opening is what reads them into the labels and
        // icons.
        UserData::Instance->coin = c.coins;
        UserData::Instance->gameLevel = c.level;
        Open();
        EXPECT_EQ(Parts().drawPayText->Color(), c.colour) << c.coins;
        EXPECT_EQ(Parts().bossIcon->ActiveSelf(), c.boss) << c.level;
        EXPECT_EQ(Parts().soldierIcon->ActiveSelf(), !c.boss) << c.level;
        // Without this close the next round would open a view already on show, which does not run
        // its opening again, and the old colours would stay.
        EventMgr::Instance().Dispatch(EEventType::CloseMainUI);
    }
}

// Checks both paths of the start button: with waiting cards it dissolves them and delays the
// battle; without any it enters in the same click.
TEST_F(BoardScreen, StartEntersTheLevelAtOnceOrAfterTheRefundsAndOnlyOnce) {
    int closes = 0;
    struct Counter {
        int* n;
        void On(CoreEvent&) { ++*n; }
    } counter{&closes};
    EventMgr::Instance().Register<&Counter::On>(EEventType::CloseMainUI, &counter);

    NewBlock(1);
    NewBlock(3);
    Open();
    Idle(5);
    Click(*Parts().startBtn);
    Idle(5);
    // Pressed again while the first start is still pending; it must neither refund twice nor start
    // a second battle.
    Click(*Parts().startBtn);
    EXPECT_EQ(Main().CardCount(), 0u) << "both waiting cards dissolved at once";
    // Each of the two cards gives back 9, so 1000 becomes 1018.
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 1000 + 2 * 9);
    // The start sends a single DrawCard report for both cards, although no card was drawn.
    EXPECT_THAT(ReportNames(), ElementsAre("DrawCard"));
    EXPECT_EQ(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr) << "not yet";
    // Long enough for the delay after the refunds to run out.
    LogicFrames(23);
    EXPECT_NE(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(Main().IsOnShow());

    // Without waiting cards the battle starts at once.
    GameBattleMgr::Instance().Exit();
    Open();
    Idle(5);
    Click(*Parts().startBtn);
    EXPECT_NE(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr);
    EXPECT_EQ(closes, 2);
    // The bus holds a pointer to a local object, so it has to be taken out before the test
    // returns.
    EventMgr::Instance().Unregister<&Counter::On>(EEventType::CloseMainUI, &counter);
}

// The start waits for the refunds to fly; a board screen that is gone by
// then (the views made anew) starts nothing.
TEST_F(BoardScreen, ADelayedStartWhoseBoardScreenIsGoneDoesNothing) {
    NewBlock(1);
    Open();
    Idle(5);
    Click(*Parts().startBtn);
    // Takes the views down and builds them anew while the start is still waiting, so the delayed
    // call finds its old screen gone.
    ViewMgr::Instance().Release();
    ASSERT_TRUE(ViewMgr::Instance().Init());
    // More frames than the 23 that start a battle in the test above, so the delayed call has had
    // its turn.
    LogicFrames(30);
    EXPECT_EQ(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr);
}

} // namespace
} // namespace bb
