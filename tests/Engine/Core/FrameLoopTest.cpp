/*
 * Runs single frames of FrameLoop with chosen deltas and checks the order of the phases, the
 * number of fixed steps and the clocks that move with them. Hooks and a recording component append
 * words to one shared trace, which a test clears after its warm-up frame and then compares with
 * the expected sequence. The loop, its hooks and Time are static, so the tests count on the engine
 * fixture to begin from zero. Only the last test lets real time pass.
 */
#include "Engine/Core/FrameLoop.h"

#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "support/EngineFixture.h"

#include <chrono>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace engine {
namespace {

using support::Trace;
using ::testing::ElementsAre;

// Writes a word to the trace for each callback it gets and, from its first Update on, keeps one
// endless task running, so that the place of task continuations in the frame shows up too.
class PhaseRecorder : public Component {
public:
    // std::to_string prints six decimals, which is why the expected entry reads "fixed:0.033333".
    void FixedUpdate() override { Trace().push_back("fixed:" + std::to_string(Time::DeltaTime())); }
    void Update() override {
        Trace().push_back("update");
        // Without the flag each Update would start another task, and "continuation" would appear
        // more often with every frame.
        if (!started) {
            started = true;
            Run().Detach();
        }
    }
    void LateUpdate() override { Trace().push_back("late"); }
    void OnDestroy() override { Trace().push_back("destroy"); }
    void OnApplicationPause(bool paused) override { Trace().push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Trace().push_back("quit"); }

    Task Run() {
        for (;;) {
            // The wait comes before the note, so the frame that starts the task adds no entry; the
            // following ones add one each.
            co_await NextFrame();
            Trace().push_back("continuation");
        }
    }
    bool started = false;
};

class Loop : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace outlives a test, so entries from an earlier one have to go.
        Trace().clear();
    }
    // Adds one hook to each of seven phases. In the FixedStep and LateUpdate phases components
    // have callbacks too, and the expected order shows that the hooks run after them.
    void HookAll() {
        FrameLoop::AddHook(FramePhase::Poll, [] { Trace().push_back("poll"); });
        FrameLoop::AddHook(FramePhase::FixedStep, [] { Trace().push_back("fixed-hook"); });
        FrameLoop::AddHook(FramePhase::PointerDispatch, [] { Trace().push_back("pointer"); });
        FrameLoop::AddHook(FramePhase::Animation, [] { Trace().push_back("animation"); });
        FrameLoop::AddHook(FramePhase::LateUpdate, [] { Trace().push_back("camera"); });
        FrameLoop::AddHook(FramePhase::Layout, [] { Trace().push_back("layout"); });
        FrameLoop::AddHook(FramePhase::Render, [] { Trace().push_back("render"); });
    }
};

TEST_F(Loop, PhasesRunInTheFrameOrder) {
    Node* node = Node::Create("n");
    node->AddComponent<PhaseRecorder>();
    HookAll();
    // 0.02 s is short of a fixed step. With the second frame 0.04 s have gathered, enough for
    // exactly one, so "fixed" appears once in the trace that is checked.
    FrameLoop::RunFrame(0.02, 0); // Start, then the task's first wait
    Trace().clear();
    // Destroy is asked for during Render, the last phase hooked here, yet "destroy" still shows up
    // in the same frame: teardown comes after rendering. This hook writes no entry of its own.
    FrameLoop::AddHook(FramePhase::Render, [node] { Destroy(node); });

    FrameLoop::RunFrame(0.02, 1);
    EXPECT_THAT(Trace(), ElementsAre("poll", "fixed:0.033333", "fixed-hook", "pointer", "update", "continuation",
                                     "animation", "late", "camera", "layout", "render", "destroy"));
}

// The same call answers differently by phase: the fixed step within FixedStep, the frame's own
// delta elsewhere. Both variables start at zero, so a hook that never runs fails the test.
TEST_F(Loop, FrameDeltaReadsAsTheFixedStepInsideOne) {
    float seenInUpdate = 0.0f;
    float seenInFixed = 0.0f;
    FrameLoop::AddHook(FramePhase::FixedStep, [&] { seenInFixed = Time::DeltaTime(); });
    FrameLoop::AddHook(FramePhase::PointerDispatch, [&] { seenInUpdate = Time::DeltaTime(); });
    FrameLoop::RunFrame(0.05);
    EXPECT_FLOAT_EQ(seenInFixed, 0.033333335f);
    EXPECT_FLOAT_EQ(seenInUpdate, 0.05f);
}

// One run of the loop: steps[i] is the number of fixed steps expected in the frame with deltas[i],
// so both lists have the same length.
struct StepCase {
    std::vector<double> deltas;
    std::vector<int> steps;
};

class FixedSteps : public support::EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, PerFrameFollowTheAccumulator) {
    std::vector<int> steps;
    // Time left over from one frame carries into the next, so the order of the deltas matters.
    for (double dt : GetParam().deltas) {
        FrameLoop::RunFrame(dt);
        steps.push_back(FrameLoop::LastFixedStepCount());
    }
    EXPECT_EQ(steps, GetParam().steps);
}

// The long frame traced: 1/3 s holds nine steps of 0.033333335 s, and the 0.0333333 s left is a
// hair short of a tenth. The empty frame adds nothing, then 0.04 s brings the rest to 0.0733 s,
// enough for two.
INSTANTIATE_TEST_SUITE_P(Deltas, FixedSteps,
                         ::testing::Values(
                             // 60 fps: two frames of 1/60 s fall just short of a step, so the
                             // first step comes in the third frame.
                             StepCase{{1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, {0, 0, 1, 0}},
                             // The fixed step is a hair longer than 1/30 s: frames of exactly
                             // 1/30 s fall behind by one step at first.
                             StepCase{{1.0 / 30, 1.0 / 30, 1.0 / 30}, {0, 1, 1}},
                             // A long frame counts as 1/3 s: nine steps, not thirty.
                             StepCase{{1.0, 0.0, 0.04}, {9, 0, 2}},
                             // Exactly the fixed step each frame: one step each.
                             StepCase{{0.033333335f, 0.033333335f}, {1, 1}},
                             // A negative delta counts as zero; 0.1 s holds just under three steps.
                             StepCase{{-1.0, 0.1}, {0, 2}}));

TEST_F(Loop, PauseIsDeliveredOnChangeAndQuitEndsTheLoop) {
    Node::Create("n")->AddComponent<PhaseRecorder>();
    // Gets Start and the first Update out of the way before the trace is cleared.
    Frames(1);
    Trace().clear();

    FrameLoop::RequestPause(true);
    // The second request changes nothing, so the component hears of the pause once.
    FrameLoop::RequestPause(true);
    // A request is delivered by the next frame, ahead of Update, and updates go on while paused.
    FrameLoop::RunFrame(0.0, 0);
    FrameLoop::RequestPause(false);
    FrameLoop::RunFrame(0.0, 0);
    FrameLoop::RequestQuit();
    EXPECT_FALSE(FrameLoop::RunFrame(0.0, 0));
    // After quitting, a further call still answers false and delivers neither a second "quit" nor
    // an update.
    EXPECT_FALSE(FrameLoop::RunFrame(0.0, 0));
    EXPECT_TRUE(FrameLoop::HasQuit());

    // The component also records its late updates and task continuations; the filter leaves them
    // out because the order here does not depend on them.
    std::vector<std::string> lifecycle;
    for (const std::string& s : Trace()) {
        if (s == "pause" || s == "resume" || s == "quit" || s == "update") {
            lifecycle.push_back(s);
        }
    }
    EXPECT_THAT(lifecycle, ElementsAre("pause", "update", "resume", "update", "quit"));
}

TEST_F(Loop, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    bool rendered = false;
    // Animation comes before Render in the frame, so a hook that runs there proves that the
    // exception did not cut the frame short.
    FrameLoop::AddHook(FramePhase::Animation, [] { throw std::runtime_error("bad tween"); });
    const int id = FrameLoop::AddHook(FramePhase::Render, [&] { rendered = true; });
    EXPECT_TRUE(FrameLoop::RunFrame(0.01));
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(log.Contains("bad tween"));

    rendered = false;
    // The id returned by AddHook is the handle for removal; the throwing hook stays in place and
    // is logged again.
    FrameLoop::RemoveHook(id);
    FrameLoop::RunFrame(0.01);
    EXPECT_FALSE(rendered);
}

TEST_F(Loop, ClocksAdvanceAndCanBeInjected) {
    Time::SetRealClock([] { return 12.5; });
    Time::SetWallClock([] { return int64_t{1700000000000}; });
    FrameLoop::RunFrame(0.25);
    FrameLoop::RunFrame(0.5);
    // The second frame's 0.5 s is cut to 1/3 s, so the frame clock reads 0.5833 and not 0.75.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.25 + 1.0 / 3.0, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
    // The smoothed delta has to lie strictly between the two frames' deltas, 0.25 and 1/3.
    EXPECT_GT(Time::SmoothDeltaTime(), 0.25f);
    EXPECT_LT(Time::SmoothDeltaTime(), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(Time::RealTimeSinceStart(), 12.5);
    EXPECT_EQ(Time::UnixTimeMillis(), 1700000000000);
}

// As in the window: start-up, then the player reads the first screen for a
// while before the first reading of the real clock (the first click).
TEST_F(Loop, RealTimeCountsFromTheFrameClocksZeroNotFromItsFirstReading) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The 50 ms already slept do not count: real time reads exactly zero until a frame has run.
    EXPECT_EQ(Time::RealTimeSinceStart(), 0.0) << "no frame yet";
    FrameLoop::RunFrame(0.1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    FrameLoop::RunFrame(0.2);
    const double real = Time::RealTimeSinceStart();
    // The sleeps alone add up to 0.25 s, so 0.3 s is reached only if the first frame's 0.1 s
    // counts as time gone by. A clock that began at this first reading would answer about zero.
    EXPECT_GE(real, 0.1 + 0.2);
    EXPECT_LT(std::abs(real - Time::TimeSinceStart()), 0.15) << "one zero for both clocks";
}

} // namespace
} // namespace engine
