// The tutorial: which guide is due, each guide's condition, the overlay that
// passes the highlighted click through, and the finger slide.
#include "Core/View/Guide/GuideManager.h"
#include "Core/View/Guide/RectGuidanceController.h"
#include "Core/View/UI/GuideView/GuideView.h"
#include "Core/View/UI/MainView/MainView.h"
#include "Core/View/UI/SettlementView/SettlementView.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "support/ViewFixture.h"

#include <gmock/gmock.h>

namespace bb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a GuideManager against live views: a test writes the saved record, starts the manager, then
// dispatches the events that open the settlement or the board and clicks the overlay's own button.
// Results are read from three places: the manager's queue of pending guides, the finished list in
// UserData and the overlay's components. StartGuides has to come before the first trigger, because
// it creates the manager that answers it. Coins are plain user data, so a test can change them at
// any point before a trigger.
class Tutorial : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Covers guide 1's 100 coins and, after one draw of 50, leaves 100.
        UserData::Instance->coin = 150;
    }
    void TearDown() override {
        // The manager goes before the base fixture takes down what it works with.
        guides.reset();
        ViewTest::TearDown();
    }
    // A start of the game: the tutorial manager made from the saved record.
    void StartGuides(std::vector<int32_t> finished = {}) {
        // The assignment below destroys the old manager only after the new one is constructed, so
        // the old one is released first and the two do not overlap while active.
        if (guides) {
            guides->Release();
        }
        UserData::Instance->GuideData.haveFinishedGuide = std::move(finished);
        guides = std::make_unique<GuideManager>();
        guides->Init();
    }
    static std::vector<int32_t> Finished() { return UserData::Instance->GuideData.haveFinishedGuide; }
    static void OpenSettlement(bool won) { EventMgr::Instance().Dispatch(EEventType::OpenSettlementView, won); }
    GuideView& Guide() { return View<GuideView>(); }
    GuideViewComponents& GuideParts() { return *Guide().LoadComponents(); }
    engine::Node& GuideButton() { return *GuideParts().btn; }

    std::unique_ptr<GuideManager> guides;
};

TEST_F(Tutorial, ANewPlayerIsLedFromTheSettlementToTheBoardThroughTheFirstDrawToTheSlide) {
    StartGuides();
    OpenMainUI();
    EXPECT_FALSE(Guide().IsOnShow()) << "the draw guide waits for guide 1";
    // Opening the board triggers guide 2, but guide 1 is at the head, so the queue keeps all
    // three.
    EXPECT_THAT(guides->GuideQueue(), ElementsAre(1, 2, 3));
    EventMgr::Instance().Dispatch(EEventType::CloseMainUI);

    OpenSettlement(true);
    ASSERT_TRUE(Guide().IsOnShow());
    EXPECT_THAT(Finished(), ElementsAre(1)) << "guide 1 counts as finished once shown";
    auto& settlement = View<SettlementView>();
    engine::Node& back = *settlement.LoadComponents()->ReturnBtn;
    EXPECT_EQ(GuideButton().Position(), back.Position()) << "the click-through button lies over Return";
    EXPECT_EQ(GuideButton().GetComponent<engine::RectTransform>()->Size(),
              back.GetComponent<engine::RectTransform>()->Size());
    // Kept as an address, to show later that reopening reuses the node instead of making another.
    engine::Node* guideCopy = &Guide().GetViewComponents()->GetNode();

    // The click leaves the settlement for the board, whose opening shows guide 2.
    Idle(5);
    Click(GuideButton());
    EXPECT_FALSE(settlement.IsOnShow());
    auto& main = View<MainView>();
    EXPECT_TRUE(main.IsOnShow());
    ASSERT_TRUE(Guide().IsOnShow());
    EXPECT_EQ(&Guide().GetViewComponents()->GetNode(), guideCopy) << "closed and reopened: the same copy";
    engine::Node& draw = *main.LoadComponents()->drawCardBtn;
    EXPECT_EQ(GuideButton().Position(), draw.Position());
    EXPECT_THAT(Finished(), ElementsAre(1)) << "guide 2 counts only once clicked";

    Idle(5);
    Click(GuideButton());
    // A click passed through twice would give two cards and leave 50 coins instead of 100.
    EXPECT_EQ(main.CardCount(), 1u) << "exactly one draw";
    EXPECT_EQ(UserDataController::GetPlayerCoin(), 100);
    // One click adds two entries: guide 2 is finished by the click, and guide 3 as soon as it is
    // shown.
    EXPECT_THAT(Finished(), ElementsAre(1, 2, 3));
    ASSERT_TRUE(Guide().IsOnShow()) << "reopened at once as the slide";
    EXPECT_EQ(&Guide().GetViewComponents()->GetNode(), guideCopy);
    // The slide has nothing to click through to, so the button is off and the finger shows
    // instead.
    EXPECT_FALSE(GuideButton().ActiveSelf());
    EXPECT_EQ(GuideParts().slideFingerGroup->Alpha(), 1.0f);
    EXPECT_EQ(GuideParts().sfStartPos->LocalPosition(), main.LoadComponents()->slideGuideStartPos->LocalPosition());
    EXPECT_TRUE(Guide().FingerTween().IsActive());

    // The slide closes itself after 2.3 s of logic time.
    LogicFrames(69);
    EXPECT_TRUE(Guide().IsOnShow());
    LogicFrames(2);
    EXPECT_FALSE(Guide().IsOnShow());
    EXPECT_FALSE(Guide().FingerTween().IsActive()) << "the endless slide stopped with the view";
    EXPECT_THAT(guides->GuideQueue(), IsEmpty());
}

TEST_F(Tutorial, AGuideWhoseConditionFailsIsSkippedUntilTheNextStart) {
    // One coin short of guide 1's 100, yet enough for a draw of 50, so a single balance fails one
    // condition and meets the other.
    UserData::Instance->coin = 99;
    StartGuides();
    OpenSettlement(false);
    EXPECT_FALSE(Guide().IsOnShow()) << "guide 1 needs 100 coins";
    EXPECT_THAT(guides->GuideQueue(), ElementsAre(2, 3)) << "dismissed for this run";
    EventMgr::Instance().Dispatch(EEventType::CloseSettlementView);

    OpenMainUI();
    EXPECT_TRUE(Guide().IsOnShow()) << "the draw guide is now due and 99 coins pay a draw";
    EXPECT_THAT(Finished(), IsEmpty());

    // Quit before the click: guide 2 is due again at the next start.
    StartGuides(Finished());
    // A dismissed guide leaves the queue without entering the finished list, so the empty record
    // brings all three back.
    EXPECT_THAT(guides->GuideQueue(), ElementsAre(1, 2, 3));
}

TEST_F(Tutorial, WithGuidesTwoAndThreeFinishedTheBoardTriggersWaitForGuideOne) {
    StartGuides({2, 3});
    EXPECT_THAT(guides->GuideQueue(), ElementsAre(1));
    OpenMainUI();
    EXPECT_FALSE(Guide().IsOnShow());
    EXPECT_THAT(guides->GuideQueue(), ElementsAre(1)) << "a trigger that is not the head changes nothing";
    EventMgr::Instance().Dispatch(EEventType::CloseMainUI);
    OpenSettlement(true);
    EXPECT_TRUE(Guide().IsOnShow());
    // Guide 1 leaves the queue when shown, without a click, and it was the last one pending.
    EXPECT_THAT(guides->GuideQueue(), IsEmpty());
}

TEST_F(Tutorial, TheDrawGuideNeedsTheCoinsOfADraw) {
    StartGuides({1});
    // Set after the start: the condition is judged when the trigger arrives, not when the queue is
    // built. 49 is one coin short of a draw.
    UserData::Instance->coin = 49;
    OpenMainUI();
    EXPECT_FALSE(Guide().IsOnShow());
    EXPECT_THAT(guides->GuideQueue(), ElementsAre(3)) << "dismissed: guide 3 is only ever raised by guide 2";
}

TEST_F(Tutorial, TheHoleStartsAtLeastAsLargeAsTheScreenAndShrinksOntoTheTarget) {
    StartGuides({1});
    OpenMainUI();
    ASSERT_TRUE(Guide().IsOnShow());
    RectGuidanceController& mask = *GuideParts().rectGuidanceController;
    const engine::Material& material = mask.GetNode().GetComponent<engine::Image>()->GetMaterial();
    engine::RectTransform& target =
        *View<MainView>().LoadComponents()->drawCardBtn->GetComponent<engine::RectTransform>();
    // The node's position is in world units and the material's centre in canvas units, hence the
    // division.
    const glm::vec2 centre = target.GetNode().Position() / engine::Canvas::kScale;
    EXPECT_NEAR(material.GetVector("_Center").x, centre.x, 1e-3f);
    EXPECT_NEAR(material.GetVector("_Center").y, centre.y, 1e-3f);
    // The hole is measured from its centre, so each target offset is half the button's size.
    EXPECT_FLOAT_EQ(mask.TargetOffsetX(), target.Size().x / 2.0f);
    EXPECT_FLOAT_EQ(mask.TargetOffsetY(), target.Size().y / 2.0f);
    // Half the diagonal of a 1080 by 1920 canvas, about 1101 units.
    const float halfDiagonal = glm::length(glm::vec2(540.0f, 960.0f));
    EXPECT_GE(material.GetFloat("_SliderX"), halfDiagonal);
    EXPECT_GE(material.GetFloat("_SliderY"), halfDiagonal);

    Idle(60);
    EXPECT_NEAR(material.GetFloat("_SliderX"), mask.TargetOffsetX(), 0.5f);
    EXPECT_NEAR(material.GetFloat("_SliderY"), mask.TargetOffsetY(), 0.5f);
    // Exact equality: the material holds the very value the controller reports, while the checks
    // above allow for the end of the shrinking.
    EXPECT_EQ(material.GetFloat("_SliderX"), mask.CurrentOffsetX());
}

} // namespace
} // namespace bb
