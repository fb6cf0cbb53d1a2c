#include "Engine/App/SdlFrontEnd.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Device.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Screen.h"
#include "support/GlFixture.h"

#include <SDL2/SDL.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

struct PauseLog : engine::Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

void PostWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void PostButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The window front end driven by posted SDL events, on an offscreen window
// (the shared test window keeps the GL driver loaded).
class SdlFrontEndTest : public support::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        Open();
        log = &engine::Node::Create("Log")->AddComponent<PauseLog>();
    }
    void Open(std::function<bool()> quitPending = nullptr) {
        frontEnd.reset();
        std::string error;
        frontEnd = engine::SdlFrontEnd::Open(
            {.windowSize = {270, 480}, .allowOffscreen = true, .quitPending = std::move(quitPending)}, error);
        ASSERT_NE(frontEnd, nullptr) << error;
    }
    void TearDown() override {
        frontEnd.reset();
        GlTest::TearDown();
    }

    std::unique_ptr<engine::SdlFrontEnd> frontEnd;
    PauseLog* log = nullptr;
};

TEST_F(SdlFrontEndTest, LosingFocusPausesUntilItComesBackAndClosingQuits) {
    ASSERT_TRUE(frontEnd->RunFrame());
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(frontEnd->RunFrame());
    EXPECT_TRUE(engine::FrameLoop::IsPaused());
    EXPECT_EQ(log->seen, std::vector<std::string>{"pause"});

    // Paused, the next frame waits for the window: it comes back, and the
    // game resumes in that frame.
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    const int64_t before = frontEnd->FramesRun();
    ASSERT_TRUE(frontEnd->RunFrame());
    EXPECT_EQ(frontEnd->FramesRun(), before + 1);
    EXPECT_FALSE(engine::FrameLoop::IsPaused());
    EXPECT_EQ(log->seen, (std::vector<std::string>{"pause", "resume"}));

    PostWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(frontEnd->RunFrame());
    PostWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(frontEnd->RunFrame());
    EXPECT_EQ(log->seen, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));

    PostWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(frontEnd->RunFrame());
    EXPECT_EQ(log->seen.back(), "quit");
    EXPECT_FALSE(frontEnd->RunFrame()) << "no frame after quit";
}

// A signal while the window is away (SIGTERM at log-out with the game
// minimised) must not wait for the window to come back.
TEST_F(SdlFrontEndTest, AQuitAskedForWhileThePausedWindowWaitsEndsTheWait) {
    bool signalled = false;
    Open([&signalled] { return signalled; });
    ASSERT_TRUE(frontEnd->RunFrame());
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(frontEnd->RunFrame());
    ASSERT_TRUE(engine::FrameLoop::IsPaused());
    signalled = true;
    EXPECT_FALSE(frontEnd->RunFrame()) << "the waiting frame delivers the quit";
    EXPECT_EQ(log->seen.back(), "quit");
}

// The window's frames follow the real clock, and real time counts from the
// frame clock's zero.
TEST_F(SdlFrontEndTest, RealTimeAndFrameTimeShareOneZero) {
    engine::Time::SetTargetFrameRate(60);
    ASSERT_TRUE(frontEnd->RunFrame());
    SDL_Delay(300);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(frontEnd->RunFrame());
    }
    EXPECT_GE(engine::Time::RealTimeSinceStart(), 0.3);
    EXPECT_NEAR(engine::Time::RealTimeSinceStart(), engine::Time::TimeSinceStart(), 0.1);
}

TEST_F(SdlFrontEndTest, TheMouseIsTheTouchInScreenPixels) {
    ASSERT_TRUE(frontEnd->RunFrame());
    const glm::vec2 screen = engine::Screen::Size();
    PostButton(true, 135, 120); // the middle across, a quarter down the window
    ASSERT_TRUE(frontEnd->RunFrame());
    EXPECT_TRUE(engine::Input::PointerPressedThisFrame());
    EXPECT_NEAR(engine::Input::PointerPosition().x, screen.x * 0.5f, 1.0f);
    EXPECT_NEAR(engine::Input::PointerPosition().y, screen.y * 0.75f, 1.0f);
    PostButton(false, 135, 120);
    ASSERT_TRUE(frontEnd->RunFrame());
    EXPECT_TRUE(engine::Input::PointerReleasedThisFrame());
    EXPECT_FALSE(engine::Input::PointerHeld());
}

TEST_F(SdlFrontEndTest, FramesArePacedToTheTargetFrameRate) {
    engine::Time::SetTargetFrameRate(30);
    ASSERT_TRUE(frontEnd->RunFrame());
    const uint64_t start = SDL_GetTicks64();
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(frontEnd->RunFrame());
    }
    const uint64_t elapsed = SDL_GetTicks64() - start;
    EXPECT_GE(elapsed, 180u) << "six frames at 30 a second";
    EXPECT_LT(elapsed, 2000u) << "and not held back beyond that";
}

// While the window is open it gives the device's resolution (its size),
// its driver's graphics memory and the clipboard; once it is gone, none.
TEST_F(SdlFrontEndTest, TheWindowProvidesTheDeviceServicesWhileItIsOpen) {
    EXPECT_EQ(engine::Device::Resolution(), std::optional<glm::ivec2>(glm::ivec2(270, 480)));
    const std::optional<int32_t> memory = engine::Device::GraphicsMemoryMB();
    if (memory) {
        EXPECT_GT(*memory, 0);
    }
    ASSERT_TRUE(engine::Device::SetClipboardText("blockblade invite"));
    char* pasted = SDL_GetClipboardText();
    EXPECT_STREQ(pasted, "blockblade invite");
    SDL_free(pasted);

    engine::Device::SetResolution({216, 384}, false);
    EXPECT_EQ(engine::Device::Resolution(), std::optional<glm::ivec2>(glm::ivec2(216, 384)));

    frontEnd.reset();
    EXPECT_EQ(engine::Device::Resolution(), std::nullopt);
    EXPECT_EQ(engine::Device::GraphicsMemoryMB(), std::nullopt);
    EXPECT_FALSE(engine::Device::SetClipboardText("gone"));
}

} // namespace
