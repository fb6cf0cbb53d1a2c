/*
 * Checks how window mouse events become the single touch pointer held in Input. Window pixels
 * count down from the top left and screen pixels count up from the bottom left, so positions are
 * both scaled and flipped. Input::BeginFrame comes before the events so that pressed and released
 * belong to the current frame.
 */
#include "Engine/App/MouseAsTouch.h"

#include "Engine/Core/Input.h"
#include "Engine/Ui/Button.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using MouseTouch = support::UiTest;

TEST_F(MouseTouch, TheLeftButtonIsTheFingerInScreenPixels) {
    MouseAsTouch mouse({540, 960}); // a half-size window over the 1080 x 1920 screen
    EXPECT_EQ(mouse.ToScreen(0, 0), glm::vec2(0.0f, 1920.0f));
    EXPECT_EQ(mouse.ToScreen(270, 480), glm::vec2(540.0f, 960.0f));
    EXPECT_EQ(mouse.ToScreen(540, 960), glm::vec2(1080.0f, 0.0f));

    Input::BeginFrame();
    mouse.OnButton(3, true, 10, 10); // the right button: nothing
    EXPECT_FALSE(Input::PointerHeld());
    mouse.OnButton(MouseAsTouch::kLeftButton, true, 270, 480);
    EXPECT_TRUE(Input::PointerPressedThisFrame());
    mouse.OnMotion(100, 960);
    EXPECT_TRUE(Input::PointerHeld());
    // The scale is 2, so x is 100 * 2 = 200, and y is (960 - 960) * 2 = 0.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(200.0f, 0.0f));
    mouse.OnFocusLost();
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerReleasedThisFrame());
}

TEST_F(MouseTouch, AClickInsideOneFrameStillClicks) {
    Image& image = MakeBox(&MakeCanvas().GetNode(), "Ok", {0, 0}, {200, 200});
    int clicks = 0;
    image.GetNode().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    MouseAsTouch mouse({1080, 1920});
    Input::BeginFrame();
    // Press and release both arrive before the frame runs, and that one frame must still deliver
    // the click.
    mouse.OnButton(MouseAsTouch::kLeftButton, true, 540, 960);
    mouse.OnButton(MouseAsTouch::kLeftButton, false, 540, 960);
    FrameLoop::RunFrame(Time::kDefaultFixedDeltaTime, 1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
