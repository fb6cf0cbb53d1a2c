// The interface's small components: screen fitting, the background scaler,
// the frame-rate label, the scale-animation queue, the toolkit buttons'
// press animation, the card panel's fitter and the camera-facing node.
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/View/Camera/CameraController.h"
#include "Core/View/Tools/LookatCamera.h"
#include "Core/View/UI/Common/BGScaler.h"
#include "Core/View/UI/Common/CustomScaleAnimation.h"
#include "Core/View/UI/Common/FpsItem.h"
#include "Core/View/UI/Common/UIAdapt.h"
#include "Core/View/UI/Common/UICommonButton.h"
#include "Core/View/UI/UIBase/Common/LayoutGroupChildFitter.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/HorizontalLayoutGroup.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/Screen.h"
#include "Engine/World/Camera.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

// Checks each component on nodes built by hand, without loading a view. A test sets up the node,
// runs frames so that the component starts and updates, then reads the scale, size, text or
// rotation it wrote. Frame length matters to the timed components, so FramesOf picks it, while the
// layout tests just need a frame to pass. Scale animations and the camera singletons live outside
// the nodes and have to be reset by hand.
class InterfaceComponents : public support::UiTest {
protected:
    void TearDown() override {
        // The animation records are static and refer to nodes, so they are dropped before the base
        // fixture ends and do not leak into the next test.
        CustomScaleAnimation::ResetForTest();
        UiTest::TearDown();
    }
    // Advances frame time alone, with no logic ticks, in steps the test chooses.
    static void FramesOf(double seconds, int count) {
        for (int i = 0; i < count; ++i) {
            engine::FrameLoop::RunFrame(seconds, 0);
        }
    }
};

TEST_F(InterfaceComponents, UIAdaptShrinksTheInterfaceOnlyOnScreensWiderThanNineBySixteen) {
    EXPECT_FLOAT_EQ(UIAdapt::ScaleFor(1080, 1920), 1.0f);
    // The width is 4/3 of the 1080 that suits a height of 1920, so the scale is 1080 / 1440 =
    // 0.75. A taller screen, as in the next line, keeps 1.
    EXPECT_FLOAT_EQ(UIAdapt::ScaleFor(1440, 1920), 0.75f);
    EXPECT_FLOAT_EQ(UIAdapt::ScaleFor(1080, 2400), 1.0f);
    engine::Screen::SetSize(1440, 1920);
    engine::Node* root = engine::Node::Create("Root");
    root->AddComponent<UIAdapt>();
    Frames(1);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 0.75f);
}

TEST_F(InterfaceComponents, BGScalerCoversTheCanvasKeepingThePicturesAspect) {
    // Fitting the height gives 1535 * 2400 / 2048 = 1798.8, rounded up to 1799. Fitting the width
    // would leave the picture far shorter than the canvas.
    EXPECT_EQ(BGScaler::CoverSize({1080, 2400}, {1535, 2048}), glm::vec2(1799, 2400));
    // Here the width rules: 2048 * 1536 / 1535 = 2049.3, which becomes 2050. Rounding up keeps the
    // picture from falling short of the edge.
    EXPECT_EQ(BGScaler::CoverSize({1536, 2048}, {1535, 2048}), glm::vec2(1536, 2050));
    engine::Canvas& canvas = MakeCanvas();
    engine::Image& bg = MakeBox(&canvas.GetNode(), "Bg", glm::vec2(0.0f), glm::vec2(10.0f));
    bg.GetNode().AddComponent<BGScaler>().textureOriginSize = {192, 256};
    Frames(1);
    // 1920 * 192 / 256 = 1440, wider than the canvas's 1080, so the sides overhang.
    EXPECT_EQ(bg.Rect()->Size(), glm::vec2(1440, 1920)) << "a 9:16 canvas is narrower than 3:4: the height rules";
}

TEST_F(InterfaceComponents, TheFrameRateLabelShowsTheSmoothedRateOnTheFirstFrameAndEveryHalfSecond) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Node* node = engine::Node::Create("Fps", &canvas.GetNode());
    node->AddComponent<engine::RectTransform>();
    engine::Label& label = node->AddComponent<engine::Label>();
    engine::ComponentRegistry::Register<FpsItem>("FpsItem");
    auto& fps = node->AddComponent<FpsItem>();
    // FpsItem reads its label from the template; here it is the node's own.
    auto fields = nlohmann::json{{"fpsText", ""}};
    // The lookup answers any path with this node, which stands in for a loaded template.
    engine::TemplateFields read(fields, "test", [node](std::string_view) { return node; });
    fps.Read(read);
    FramesOf(1.0 / 60.0, 1);
    EXPECT_EQ(label.Text(), "FPS: 60");
    // The rate stays at 60, so the text is cleared to make the next write visible.
    label.SetText("");
    // 29 frames are 0.483 s and the two more below make 0.517 s, which keeps both checks clear of
    // the half-second edge.
    FramesOf(1.0 / 60.0, 29);
    EXPECT_EQ(label.Text(), "") << "not before half a second has passed";
    FramesOf(1.0 / 60.0, 2);
    EXPECT_EQ(label.Text(), "FPS: 60");
}

TEST_F(InterfaceComponents, AScaleAnimationGoesThroughItsStepsEndsOnTheLastAndCallsBackOnce) {
    engine::Node* node = engine::Node::Create("Scaled");
    int callbacks = 0;
    // Targets and durations pair up by index: one second to 2, then half a second to 1.
    CustomScaleAnimation::DoScale(node, {glm::vec3(2.0f), glm::vec3(1.0f)}, {1.0f, 0.5f}, [&] {
        ++callbacks;
        // Queueing from the callback keeps the walk valid.
        CustomScaleAnimation::DoScale(node, {glm::vec3(3.0f)}, {0.1f}, nullptr);
    });
    // The clock moves first and the queue is updated after it, so each round hands the animations
    // 0.1 s.
    const auto tick = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::FrameLoop::RunFrame(0.1, 0);
            CustomScaleAnimation::Update();
        }
    };
    tick(10);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 2.0f) << "the first step ends on its target";
    tick(5);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 1.0f);
    EXPECT_EQ(callbacks, 1);
    // The one still playing is the animation queued by the callback.
    EXPECT_EQ(CustomScaleAnimation::PlayingCount(), 1u);
    tick(2);
    EXPECT_FLOAT_EQ(node->LocalScale().x, 3.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CustomScaleAnimation::PlayingCount(), 0u);
    // Two records exist because the first was still in use when its callback asked for another.
    EXPECT_EQ(CustomScaleAnimation::UnusedCount(), 2u);
    CustomScaleAnimation::DoScale(node, {glm::vec3(1.0f)}, {0.1f}, nullptr);
    EXPECT_EQ(CustomScaleAnimation::UnusedCount(), 1u) << "a finished record is reused";
}

TEST_F(InterfaceComponents, AToolkitButtonsPressDipsToPointEightFiveAndASecondPressStartsFromOne) {
    engine::Canvas& canvas = MakeCanvas();
    engine::Node& node = MakeBox(&canvas.GetNode(), "Button", glm::vec2(0.0f), glm::vec2(200.0f)).GetNode();
    auto& button = node.AddComponent<engine::Button>();
    node.AddComponent<UICommonButton>();
    Frames(1);
    button.Press();
    // The dip takes 0.1 s, so two frames of 0.05 s end at its lowest point.
    FramesOf(0.05, 2);
    EXPECT_NEAR(node.LocalScale().x, 0.85f, 1e-5f);
    FramesOf(0.05, 2);
    EXPECT_GT(node.LocalScale().x, 0.85f) << "on its way back";
    button.Press();
    // Starting from the current scale instead would let quick presses sink the button below 0.85.
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f) << "restarted from 1";
    FramesOf(0.05, 2);
    EXPECT_NEAR(node.LocalScale().x, 0.85f, 1e-5f);
    // 0.15 s is enough for the way back to finish.
    FramesOf(0.05, 3);
    EXPECT_NEAR(node.LocalScale().x, 1.0f, 1e-5f);
}

// A panel 1040 wide, inner margins 20, spacing 24, with cards 300 wide.
class Fitter : public InterfaceComponents {
protected:
    void SetUp() override {
        InterfaceComponents::SetUp();
        engine::Canvas& canvas = MakeCanvas();
        panel = &MakeRect(&canvas.GetNode(), "Panel", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f),
                          glm::vec2(0.0f), glm::vec2(1040.0f, 300.0f))
                     .GetNode();
        auto& layout = panel->AddComponent<engine::HorizontalLayoutGroup>();
        layout.SetPadding({20, 20, 20, 20});
        layout.SetSpacing(24);
        // The layout counts a card at its scaled width; otherwise shrinking the cards would free
        // no room.
        layout.SetChildScale(true, true);
        fitter = &panel->AddComponent<LayoutGroupChildFitter>();
        fitter->m_minChildSize = 0.3f;
    }
    engine::Node* AddCard() {
        return &MakeRect(panel, "Card", glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f),
                         glm::vec2(300.0f, 200.0f))
                    .GetNode();
    }
    engine::Node* panel = nullptr;
    LayoutGroupChildFitter* fitter = nullptr;
};

TEST_F(Fitter, ShrinksTheCardsUntilTheyFitDownToItsSmallestScale) {
    for (int i = 0; i < 3; ++i) {
        AddCard();
    }
    Frames(1);
    // 3 * 300 for the cards, 2 * 24 for the gaps and 40 for the margins make 988, within 1040.
    EXPECT_FLOAT_EQ(fitter->CurScale(), 1.0f) << "three cards fit";
    AddCard();
    AddCard();
    Frames(1);
    // Margins and gaps do not shrink, so they come off first: 904 units for 1500 of cards, a scale
    // of about 0.603.
    const float expected = (1040.0f - 40.0f - 4 * 24.0f) / 1500.0f;
    EXPECT_FLOAT_EQ(fitter->CurScale(), expected);
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
        EXPECT_FLOAT_EQ(panel->Child(i)->LocalScale().x, expected);
    }
}

TEST_F(Fitter, ACardThatComesBackAtFullSizeIsShrunkLikeTheOthers) {
    std::vector<engine::Node*> cards;
    for (int i = 0; i < 12; ++i) {
        cards.push_back(AddCard());
    }
    Frames(1);
    // Twelve cards would need (1000 - 11 * 24) / 3600, about 0.204, which is below the minimum.
    ASSERT_FLOAT_EQ(fitter->CurScale(), 0.3f) << "clamped";
    // A new card arrives at scale 1 while the scale stays clamped at 0.3.
    engine::Node* arrived = AddCard();
    Frames(1);
    // The common scale has not changed, so a fitter that wrote scales only on a change would leave
    // this card at 1.
    EXPECT_FLOAT_EQ(arrived->LocalScale().x, 0.3f);

    // One card leaves and another comes in between two layouts: same count.
    engine::Node* leaving = cards.front();
    // Detached, not destroyed. With the replacement the count is twelve again, so comparing counts
    // would not notice the new card.
    leaving->SetParent(nullptr);
    engine::Node* replacement = AddCard();
    Frames(1);
    EXPECT_FLOAT_EQ(replacement->LocalScale().x, 0.3f);
}

TEST_F(InterfaceComponents, LookatCameraFacesTheMainCameraAndStaysPutWithoutOne) {
    engine::Node* lonely = engine::Node::Create("Lonely");
    lonely->AddComponent<LookatCamera>();
    Frames(2);
    // The identity rotation, with w first: two frames without a camera have turned nothing.
    EXPECT_EQ(lonely->LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The camera manager's main camera, named by the start scene's camera holder.
    engine::Node* cameraNode = engine::Node::Create("Main");
    cameraNode->SetTag(engine::Camera::kMainTag);
    cameraNode->SetPosition({0.0f, 0.0f, 10.0f});
    auto& holder = engine::Node::Create("CameraHolder")->AddComponent<CameraController>();
    holder.mainCamera = &cameraNode->AddComponent<engine::Camera>();
    // Runs after the holder has its camera and before the bar's first frame, which needs the main
    // camera to be known.
    CameraMgr::Instance().Init();
    engine::Node* bar = engine::Node::Create("Bar");
    bar->AddComponent<LookatCamera>();
    Frames(1);
    // The bar is at the origin and the camera at z = 10, so its forward must be +z; a dot product
    // of 1 means the two directions agree.
    EXPECT_NEAR(glm::dot(bar->Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-5f);
    // Both singletons refer to this test's nodes, so they are reset before those nodes go.
    CameraMgr::ResetInstanceForTest();
    CameraController::ResetInstanceForTest();
}

} // namespace
} // namespace bb
