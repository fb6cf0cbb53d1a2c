/*
 * Drives the front end that has no window, one frame at a time, on a virtual clock. Script text
 * goes through PointerScript::Parse, and SetScript hands the result to the front end, which
 * applies each event in the frame its line names. Probe components then record what game code sees
 * in Update and in the pause and quit callbacks. The last test covers the messages for lines the
 * parser refuses.
 */
#include "Engine/App/HeadlessFrontEnd.h"

#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Headless = support::EngineTest;

TEST_F(Headless, NFramesPerFixedStepRunsExactlyOneStepEveryNthFrame) {
    HeadlessFrontEnd frontEnd({.frameDelta = 0.0, .framesPerFixedStep = 3});
    std::vector<int> steps;
    for (int i = 0; i < 9; ++i) {
        frontEnd.RunFrame();
        steps.push_back(FrameLoop::LastFixedStepCount());
    }
    // Only every third frame runs a fixed step, so nine frames give three steps and the clock
    // stands at 3 * 0.033333335, about 0.1 s.
    EXPECT_EQ(steps, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_NEAR(Time::RealTimeSinceStart(), 3 * 0.033333335, 1e-9) << "real time is the virtual clock";
}

TEST_F(Headless, ScriptedPointerInputReachesTheInputStateInItsFrame) {
    struct Probe : Component {
        std::vector<std::string> seen;
        void Update() override {
            if (Input::PointerPressedThisFrame()) {
                seen.push_back("down@" + std::to_string(static_cast<int>(Input::PointerPosition().x)));
            }
            if (Input::PointerReleasedThisFrame()) {
                seen.push_back("up@" + std::to_string(static_cast<int>(Input::PointerPosition().x)));
            }
        }
    };
    Probe& probe = Node::Create("probe")->AddComponent<Probe>();
    std::string error;
    // Both events of frame 4 apply before Update runs, so the press at x 5 is seen at x 50, where
    // the move left it. The release in frame 6 brings its own position, 60.
    auto script = PointerScript::Parse(
        "# tap, then drag\n1 down 10 20\n2 up 10 20\n4 down 5 5\n4 move 50 5\n6 up 60 5\n", &error);
    ASSERT_TRUE(script) << error;
    HeadlessFrontEnd frontEnd;
    frontEnd.SetScript(*script);
    frontEnd.RunFrames(8);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down@10", "up@10", "down@50", "up@60"}));
}

TEST_F(Headless, ScriptCanPauseResumeAndQuit) {
    struct Probe : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    Probe& probe = Node::Create("probe")->AddComponent<Probe>();
    HeadlessFrontEnd frontEnd;
    frontEnd.SetScript(*PointerScript::Parse("1 pause\n2 resume\n3 quit\n"));
    // The quit ends the run early: ten frames are asked for and 3 is returned.
    EXPECT_EQ(frontEnd.RunFrames(10), 3);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST(PointerScriptText, BadLinesAreRefusedWithTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 3", "line 1: \"down\" needs two numbers"},
        {"\n-2 up 1 1", "line 2: frame \"-2\" is not a frame number"},
        {"1 tap 1 1", "line 1: unknown event \"tap\""},
        {"1 quit now", "line 1: unexpected \"now\""},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Parse(text, &error)) << text;
        EXPECT_EQ(error, expected);
    }
}

} // namespace
} // namespace engine
