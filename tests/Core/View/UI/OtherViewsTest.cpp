// The settlement, sword, privacy, tip, loading and growing views.
#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/GameDataController/SetupDataController.h"
#include "Core/View/UI/GrowingView/GrowingView.h"
#include "Core/View/UI/LoadingView/LoadingView.h"
#include "Core/View/UI/MainView/MainView.h"
#include "Core/View/UI/PrivacyView/PrivacyView.h"
#include "Core/View/UI/SettlementView/SettlementView.h"
#include "Core/View/UI/SwordView/SwordView.h"
#include "Core/View/UI/TipView/TipView.h"
#include "Core/View/UI/UIBase/Common/CoinItem.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Slider.h"
#include "support/SourceTree.h"
#include "support/ViewFixture.h"

#include <fstream>
#include <gmock/gmock.h>
#include <iterator>

namespace bb {
namespace {

using ::testing::ElementsAre;

// Counts the events of some ids.
class Tally {
public:
    // Registers its own address with the bus, so a Tally must stay where it was built. The loop
    // reads the member because the parameter has been moved from.
    explicit Tally(std::vector<EEventType> types) : types_(std::move(types)) {
        for (EEventType t : types_) {
            EventMgr::Instance().Register<&Tally::On>(t, this);
        }
    }
    // Walks the same kept list as the constructor, so every registration is undone before the
    // object goes.
    ~Tally() {
        for (EEventType t : types_) {
            EventMgr::Instance().Unregister<&Tally::On>(t, this);
        }
    }
    // Looks the id up without inserting it; an event that has not come counts as 0.
    int Count(EEventType t) const {
        auto it = counts_.find(t);
        return it != counts_.end() ? it->second : 0;
    }
    // Names of the received events across all the watched ids, in the order they came.
    std::vector<std::string> order;

private:
    void On(CoreEvent& e) {
        ++counts_[e.type];
        order.emplace_back(EEventTypeName(e.type));
    }
    std::vector<EEventType> types_;
    std::map<EEventType, int> counts_;
};

// Every test starts inside a battle of level 1 with 30 kill coins to collect, so that the
// settlement has something to credit on top of the 1000 coins owned.
class Settlement : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        GameBattleMgr::Instance().EnterGame(GameType::GameLevel, std::make_shared<PveBattleStartParams>(1));
        // Fatal on failure, because the next line reaches through the scene.
        ASSERT_NE(BattleScene::Instance(), nullptr);
        // Written directly, so that no enemy has to be killed first.
        BattleScene::Instance()->killCoinManager->curAddCoin = 30;
    }
    // The trailing underscore matters: a member called View would hide the inherited template that
    // the body calls.
    SettlementView& View_() { return View<SettlementView>(); }
    SettlementViewComponents& Parts() { return *View_().LoadComponents(); }
    // The flag picks the win or the lose panel. The idle frames let the opening animation advance
    // and keep a following click clear of it.
    void Open(bool won) {
        EventMgr::Instance().Dispatch(EEventType::OpenSettlementView, won);
        Idle(5);
    }
};

// Separates the coins owned from the coins shown: the model holds 1030 as soon as the view opens,
// while the counter stays at 1000 until a button is pressed.
TEST_F(Settlement, AWinShowsNextAndReturnAndCreditsTheKillCoinsBeforeTheCounterShowsThem) {
    Open(true);
    EXPECT_TRUE(Parts().winPanel->ActiveSelf());
    EXPECT_FALSE(Parts().losePanel->ActiveSelf());
    EXPECT_TRUE(Parts().winAnimator->IsInState("Loop")) << "the IsLoop trigger";
    EXPECT_TRUE(Parts().NextBtn->ActiveSelf());
    EXPECT_FALSE(Parts().RetryBtn->ActiveSelf());
    EXPECT_TRUE(Parts().ReturnBtn->ActiveSelf());
    EXPECT_EQ(Parts().getCoinText->Text(), "+ 30");
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 1030) << "credited at once";
    EXPECT_EQ(Parts().coinItem->CoinText()->Text(), "1000") << "shown after a press";

    // The view must be closed first, since opening a shown view again would not run its opening
    // with the new result.
    EventMgr::Instance().Dispatch(EEventType::CloseSettlementView);
    Open(false);
    EXPECT_TRUE(Parts().losePanel->ActiveSelf());
    EXPECT_FALSE(Parts().winPanel->ActiveSelf());
    EXPECT_TRUE(Parts().RetryBtn->ActiveSelf());
    EXPECT_FALSE(Parts().NextBtn->ActiveSelf());
}

// The first press claims the opening, and the later Next and Return presses are ignored. The press
// sends the coins flying, and the restart follows when they have landed.
TEST_F(Settlement, OnlyTheFirstButtonOfAnOpeningActsAndNextRestartsWhenTheCoinsHaveFlown) {
    Open(true);
    // Built after the opening, so it holds only what the presses cause.
    Tally tally(
        {EEventType::ChangeProValue, EEventType::CloseSettlementView, EEventType::OpenMainUI, EEventType::OnCoinAdd});
    Click(*Parts().NextBtn);
    Idle(5);
    Click(*Parts().NextBtn);
    Idle(5);
    Click(*Parts().ReturnBtn);
    EXPECT_EQ(tally.Count(EEventType::OnCoinAdd), 1) << "the counter's coins fly once";
    EXPECT_TRUE(View_().IsOnShow()) << "the restart comes 0.75 s of logic time after the press";
    // Twenty-four logic frames go just past the 0.75 s wait.
    LogicFrames(24);
    EXPECT_THAT(tally.order, ElementsAre("OnCoinAdd", "ChangeProValue", "CloseSettlementView"))
        << "one restart (the battle left, then entered), then the settlement closes";
    EXPECT_NE(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr);
    EXPECT_FALSE(View_().IsOnShow());
    // Proof that the Return press was ignored: it would have opened the board.
    EXPECT_EQ(tally.Count(EEventType::OpenMainUI), 0);
}

// Return does not wait for the coins as Next does. One click leaves the battle, closes the
// settlement and opens the board, and only then is the coin event raised.
TEST_F(Settlement, ReturnLeavesTheBattleForTheBoard) {
    Open(false);
    Tally tally(
        {EEventType::ChangeProValue, EEventType::CloseSettlementView, EEventType::OpenMainUI, EEventType::OnCoinAdd});
    Click(*Parts().ReturnBtn);
    EXPECT_THAT(tally.order, ElementsAre("ChangeProValue", "CloseSettlementView", "OpenMainUI", "OnCoinAdd"));
    EXPECT_EQ(GameBattleMgr::Instance().CurrentBattleWorld(), nullptr);
    EXPECT_TRUE(View<MainView>().IsOnShow());
    Idle(1);
    // The closed view keeps its copy while it waits for release, so its parts can still be
    // reached, but the hidden button must not leave the battle a second time.
    Click(*Parts().RetryBtn);
    EXPECT_EQ(tally.Count(EEventType::ChangeProValue), 1) << "a closed settlement does not act";
}

// A settlement template without its parts shows nothing, but the battle's
// coins are still credited, and the fault is logged.
TEST_F(Settlement, AWrongTemplateStillCreditsTheKillCoinsAndSaysSo) {
    // A valid template of another view, which therefore lacks the component holder the settlement
    // looks for.
    std::ifstream tip(test::SourcePath("assets/templates/TipView.json"));
    // Put in place before the first open, which is when the template is loaded. The stream
    // iterators take the text unchanged, white space included.
    extraTemplates["SettlementView"] = std::string(std::istreambuf_iterator<char>(tip), {});
    engine::LogCapture log;
    Open(true);
    // The holder is null here, so Parts(), which dereferences it, cannot be used in this test.
    EXPECT_EQ(View_().LoadComponents(), nullptr);
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 1030);
    EXPECT_TRUE(log.Contains("no SettlementViewComponents; 30 kill coins are credited")) << "logged";
}

class Popups : public test::ViewTest {};

// Goes through a board without a skill, one with a skill and one with no sword row. They run on
// the same view in turn, so the last case also checks that the text and skill of board 3 are
// cleared away.
TEST_F(Popups, TheSwordViewShowsTheRowOfTheCompletedBoardAndItsSkillOnlyWhenThereIsOne) {
    struct Case {
        int32_t board;
        std::string content;
        float skillAlpha;
        std::string skill;
    };
    // The board tables: sword k has base attack 10 k, skill k - 1 and skill attack 100 k; no sword 9.
    for (const Case& c : {Case{1, "Atk +10", 0.0f, ""}, Case{3, "Atk +30", 1.0f, "Deals 300 points of AOE damage"},
                          Case{9, "", 0.0f, ""}}) {
        // The event carries the id of the completed board, from which the view finds its row.
        EventMgr::Instance().Dispatch(EEventType::OpenSwordView, c.board);
        SwordView& sword = View<SwordView>();
        SwordViewComponents& parts = *sword.LoadComponents();
        EXPECT_EQ(parts.content->Text(), c.content) << c.board;
        EXPECT_EQ(parts.skillGroup->Alpha(), c.skillAlpha) << c.board;
        // The skill text is compared only when its group is visible; while hidden it may hold
        // anything.
        if (c.skillAlpha > 0.0f) {
            EXPECT_EQ(parts.skillContent->Text(), c.skill);
        }
        Idle(5);
        // A point near the screen's corner, on the background and clear of the window.
        Click(glm::vec2(40.0f, 40.0f));
        EXPECT_FALSE(sword.IsOnShow()) << "a tap on the background closes it";
    }
}

// Opening the two pages must not count as consent; only the OK button records it and closes the
// view.
TEST_F(Popups, PrivacyOkRecordsTheConsentAndTheLinksOpenTheTwoPages) {
    EventMgr::Instance().Dispatch(EEventType::OpenPrevacyView);
    PrivacyView& privacy = View<PrivacyView>();
    PrivacyViewComponents& parts = *privacy.LoadComponents();
    Idle(5);
    Click(*parts.serviceLink);
    Idle(5);
    Click(*parts.prevacyLink);
    // The fixture collects the requested addresses here, in the order of the clicks.
    EXPECT_THAT(opened, ElementsAre("https://www.blockblade.example/service.html",
                                    "https://www.blockblade.example/privacy.html"));
    EXPECT_EQ(SetupDataController::GetAcceptPrivacy(), 0);
    Idle(5);
    Click(*parts.okBtn);
    EXPECT_EQ(SetupDataController::GetAcceptPrivacy(), 1);
    EXPECT_FALSE(privacy.IsOnShow());
}

// Checks two stages. PageUrl gives an empty address for a host with blanks or other signs, a
// leading hyphen, an empty label, a path or a port. The opener in turn refuses an empty address
// and one with a blank in it.
TEST_F(Popups, APageOfAHostThatIsNotAPlainHostNameIsNeverOpened) {
    for (const char* host : {"evil.example; rm -rf ~", "-bad.example", "a..b", "", "host/../x", "x.example:80"}) {
        EXPECT_EQ(PrivacyView::PageUrl(host, "privacy.html"), "") << host;
    }
    EXPECT_EQ(PrivacyView::PageUrl("games.example.org", "service.html"), "https://games.example.org/service.html");
    engine::LogCapture log;
    EXPECT_FALSE(engine::UrlOpener::Open(""));
    EXPECT_FALSE(engine::UrlOpener::Open("https://x.example/a b"));
    EXPECT_TRUE(opened.empty());
}

// The view's copy is reused by the next opening, so whatever the fade did to its opacity must be
// undone on both ways of closing: by itself and by the button.
TEST_F(Popups, TheTipRisesFadesAndClosesItselfAndComesBackOpaque) {
    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("Drag a block onto the board"));
    TipView& tip = View<TipView>();
    TipViewComponents& parts = *tip.TipViewComponentsOf();
    engine::CanvasGroup& group = *parts.tipImg->GetNode().GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(parts.tipText->Text(), "Drag a block onto the board");
    EXPECT_LT(glm::distance(parts.tipImg->GetNode().Position(), parts.startTrans->Position()), 1e-4f);
    // About one second at 30 frames a second: the rise has arrived and the fade has begun.
    Idle(31);
    EXPECT_LT(glm::distance(parts.tipImg->GetNode().Position(), parts.endTrans->Position()), 1e-4f);
    EXPECT_LT(group.Alpha(), 1.0f);
    // Two more seconds see the fade through to the view closing itself.
    Idle(60);
    EXPECT_FALSE(tip.IsOnShow());
    EXPECT_EQ(group.Alpha(), 1.0f);

    // Closed by its button half-way through the fade.
    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("again"));
    Idle(40);
    // Fires the button directly, without a pointer, while the fade is unfinished. The opacity must
    // be restored all the same.
    parts.closeBtn->Press();
    EXPECT_FALSE(tip.IsOnShow());
    EXPECT_EQ(group.Alpha(), 1.0f);
    EventMgr::Instance().Dispatch(EEventType::OpenTipView, std::string_view("third"));
    EXPECT_EQ(group.Alpha(), 1.0f);
}

TEST_F(Popups, TheLoadingBarCountsUpToEachTargetAndTheLastStepDropsItsSequence) {
    // Closed: the progress id is dropped (it is also the defence hint's id).
    EventMgr::Instance().Dispatch(EEventType::ChangeProValue, int32_t{45}, 0.5f, false);
    EventMgr::Instance().Dispatch(EEventType::OpenLoadingView);
    LoadingView& loading = View<LoadingView>();
    LoadingViewComponents& parts = *loading.LoadComponents();
    EXPECT_EQ(parts.progresSlider->Value(), 0.0f);
    EXPECT_EQ(parts.progresText->Text(), "0%");

    // The event carries the target in percent, the seconds to get there and whether this is the
    // last step.
    EventMgr::Instance().Dispatch(EEventType::ChangeProValue, int32_t{60}, 1.0f, false);
    Idle(16);
    // After 16 of 30 frames the bar is about half-way to 0.6. One frame moves it by 0.02, so the
    // tolerance allows one frame either way.
    EXPECT_NEAR(parts.progresSlider->Value(), 0.3f, 0.021f);
    Idle(16);
    // At 32 frames the one-second count is over, and it must stop exactly on its target.
    EXPECT_EQ(parts.progresText->Text(), "60%");
    EXPECT_FLOAT_EQ(parts.progresSlider->Value(), 0.6f);

    // From where it stands to the last target; the last step drops the
    // sequence, so closing leaves the picture as it is.
    EventMgr::Instance().Dispatch(EEventType::ChangeProValue, int32_t{100}, 0.5f, true);
    // The step from 60 to 100 takes 0.5 s, or 15 frames, so it is finished by now.
    Idle(20);
    EXPECT_EQ(parts.progresText->Text(), "100%");
    EXPECT_TRUE(loading.IsLastLoad());
    EventMgr::Instance().Dispatch(EEventType::CloseLoadingView);
    // Closing clears the flag, so the next opening does not start out as a last step.
    EXPECT_FALSE(loading.IsLastLoad());
    EXPECT_TRUE(parts.mainImg->GetNode().ActiveSelf());

    // A step that is not the last keeps its sequence: closing stops it and hides the picture.
    EventMgr::Instance().Dispatch(EEventType::OpenLoadingView);
    EXPECT_EQ(parts.progresText->Text(), "0%");
    EventMgr::Instance().Dispatch(EEventType::ChangeProValue, int32_t{30}, 0.5f, false);
    // Five of the step's 15 frames: the sequence is still running when the view closes.
    Idle(5);
    EventMgr::Instance().Dispatch(EEventType::CloseLoadingView);
    EXPECT_FALSE(parts.mainImg->GetNode().ActiveSelf());
}

// The log is the only outward sign of where the dragged block is, so the drags are checked through
// captured text. The second half follows the copies into their pool and out again.
TEST_F(Popups, TheGrowingBoardLogsWhereItsBlockIsAndGivesItsCopiesBack) {
    EventMgr::Instance().Dispatch(EEventType::OpenGrowingView);
    GrowingView& growing = View<GrowingView>();
    EXPECT_EQ(growing.CopyCount(), 91u);
    Idle(5);
    engine::LogCapture log;
    engine::Node& block = *growing.DragBlock();
    // Read before the drag, since the block moves with the pointer.
    const glm::vec2 start = ScreenOf(block);
    Drag(start, start + glm::vec2(150.0f, 0.0f), 2);
    // The text means "in range".
    EXPECT_TRUE(log.Contains("在范围内"));
    // The block starts at the board's centre, the corner of cells 4 and 5 in both
    // directions; one and a half cells to the right it lies in column 6, row 5.
    EXPECT_TRUE(log.Contains("6 5"));
    // Aims at the screen's corner, off the board; the start point is read anew because the first
    // drag moved the block. The text expected next means "not in range".
    Drag(ScreenOf(block), glm::vec2(5.0f, 5.0f), 2);
    EXPECT_TRUE(log.Contains("不在范围内"));

    EventMgr::Instance().Dispatch(EEventType::CloseGrowingView);
    EXPECT_EQ(growing.CopyCount(), 0u);
    // All 91 copies lie idle in the pool, so closing returned each of them.
    EXPECT_EQ(TemplatePoolMgr::Instance().FindPool("Block")->IdleCount(), 91u);
    EventMgr::Instance().Dispatch(EEventType::OpenGrowingView);
    EXPECT_EQ(growing.CopyCount(), 91u) << "the same copies again, not a second board";
    // No idle copy is left, which shows that the second opening took the old ones instead of
    // making more.
    EXPECT_EQ(TemplatePoolMgr::Instance().FindPool("Block")->IdleCount(), 0u);
}

} // namespace
} // namespace bb
