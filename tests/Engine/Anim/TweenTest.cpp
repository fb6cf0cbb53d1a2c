/*
 * Runs tweens and sequences through counted frames and checks the values they write, when their
 * callbacks fire and how they end. A tween starts running once it is made, with no call to Play,
 * and its first frame already moves it on by 1/30 s, so n frames are n steps. TweenManager holds
 * the running ones, while Tween and Sequence are handles that can be copied and may outlive what
 * they refer to. Much of the checking is about endings: completion, kills from inside callbacks,
 * destroyed targets and callbacks that throw.
 */
#include "Engine/Anim/Tween.h"

#include "Engine/Anim/Sequence.h"
#include "Engine/Anim/TweenManager.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Frames of 1/30 s: a 0.1 s tween takes three of them.
class Tweens : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::Create("n");
    }
    Node* node = nullptr;
};

TEST_F(Tweens, ATweenReachesItsEndOnTheFrameItsTimeIsUp) {
    int completions = 0;
    // From 1 to 0.85 in three frames is 0.05 a frame: 0.95, 0.90, then exactly 0.85 with the
    // completion in that same frame.
    Tween t = Tween::LocalScale(*node, 0.85f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_TRUE(t.IsPlaying());
    Frames(1);
    EXPECT_NEAR(node->LocalScale().x, 0.95f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(node->LocalScale().x, 0.90f, 1e-5f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(node->LocalScale(), glm::vec3(0.85f));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    // Extra frames show that the completion doesn't fire again and that the manager has let go of
    // the finished tween.
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(Tweens, EasesShapeTheWayButNotTheEnds) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The expected values at half time follow from the curves: InQuad gives 0.5 x 0.5 = 0.25,
    // OutQuad mirrors it to 0.75, and the InOut curves are symmetric and so pass through 0.5.
    const Case cases[] = {{Ease::Linear, 0.5f},
                          {Ease::OutQuad, 0.75f},
                          {Ease::InQuad, 0.25f},
                          {Ease::InOutCubic, 0.5f},
                          {Ease::InOutSine, 0.5f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.ease);
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    }
    // Only the ends are pinned for these. They must be exact, or a finished tween would rest
    // slightly off its target.
    for (Ease e : {Ease::InExpo, Ease::OutElastic, Ease::InBack, Ease::OutBounce}) {
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f); // overshoots
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    EXPECT_FALSE(EaseFromName("Quad").has_value());
}

TEST_F(Tweens, TheStartIsTakenWhenTheTweenFirstRuns) {
    Tween::Move(*node, {3.0f, 0.0f, 0.0f}, 0.1f).SetEase(Ease::Linear);
    node->SetPosition({0.0f, 3.0f, 0.0f}); // placed after the tween was made, before it runs
    Frames(3);
    EXPECT_EQ(node->Position(), glm::vec3(3.0f, 0.0f, 0.0f));

    node->SetPosition({0.0f, 0.0f, 0.0f});
    // Paused before its first frame, so no start has been taken yet. The node is then moved to y =
    // 3, and one frame after Play shows 3 + (6 - 3) / 3 = 4; a start taken when the tween was made
    // would have given 2.
    Tween later = Tween::Move(*node, {0.0f, 6.0f, 0.0f}, 0.1f).SetEase(Ease::Linear).Pause();
    Frames(2);
    EXPECT_EQ(node->Position(), glm::vec3(0.0f));
    node->SetPosition({0.0f, 3.0f, 0.0f});
    later.Play();
    Frames(1);
    EXPECT_NEAR(node->Position().y, 4.0f, 1e-5f);
}

TEST_F(Tweens, LoopsRestartFromTheStart) {
    int completions = 0;
    node->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Three loops of three frames end on frame 9. The last loop stays at the end value instead of
    // jumping back, and the completion fires once for the whole run, not once a loop.
    Tween::LocalMove(*node, {3.0f, 0.0f, 0.0f}, 0.1f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    Frames(4); // a third into the second loop
    EXPECT_NEAR(node->LocalPosition().x, 1.0f, 1e-4f);
    Frames(5);
    EXPECT_EQ(node->LocalPosition().x, 3.0f);
    EXPECT_EQ(completions, 1);

    // A count of -1 loops without end. After 31 frames, ten loops of three are done and the next
    // is one third in, so y is 1.
    Tween endless = Tween::LocalMoveY(*node, 3.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1);
    Frames(31);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_NEAR(node->LocalPosition().y, 1.0f, 1e-3f);
}

TEST_F(Tweens, ValueTweensHandEachStepToTheirCallback) {
    std::vector<int> ints;
    std::vector<float> floats;
    Tween::Int(0, 10, 0.1f, [&](int v) { ints.push_back(v); }).SetEase(Ease::Linear);
    Tween::Float(1.0f, 0.0f, 0.1f, [&](float v) { floats.push_back(v); }).SetEase(Ease::Linear);
    Frames(4);
    // The steps fall at 3.33, 6.67 and 10, so whole numbers are rounded to the nearest, not cut
    // off. The fourth frame adds nothing because the tween has ended.
    EXPECT_THAT(ints, ElementsAre(3, 7, 10));
    ASSERT_EQ(floats.size(), 3u);
    EXPECT_NEAR(floats[0], 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(floats[2], 0.0f);
}

TEST_F(Tweens, AnEndlessTimerSequenceCallsBackOnceALoop) {
    int ticks = 0;
    Sequence tick = Sequence::Create();
    // The callback sits at the end of a 1 s interval, so it fires on frame 30 and every 30 frames
    // after that. By frame 95 it has fired three times, at 30, 60 and 90.
    tick.AppendInterval(1.0f).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    Frames(29);
    EXPECT_EQ(ticks, 0);
    Frames(1);
    EXPECT_EQ(ticks, 1);
    Frames(65);
    EXPECT_EQ(ticks, 3);
    tick.Kill();
    Frames(60);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Tweens, ASequencePlaysItsStepsInTurnAndCompletesOnce) {
    CanvasGroup& group = node->AddComponent<CanvasGroup>();
    std::vector<std::string> trace;
    Sequence s = Sequence::Create();
    // Append puts a step after the current end, while Insert and InsertCallback take a time from
    // the sequence's start. Both inserted items end within the first second, so the length stays 1
    // + 3 = 4 s.
    s.Append(Tween::Move(*node, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear))
        .Append(Tween::Fade(group, 0.0f, 3.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { trace.push_back("half"); })
        .Insert(0.0f, Tween::LocalScale(*node, 2.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { trace.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
    Frames(15);
    EXPECT_NEAR(node->Position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(node->LocalScale().x, 2.0f, 1e-4f);
    EXPECT_THAT(trace, ElementsAre("half"));
    Frames(15);
    EXPECT_EQ(node->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    // Frame 75 is 2.5 s in, which is 1.5 s into the 3 s fade, so alpha is halfway down.
    Frames(45);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    Frames(45);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_THAT(trace, ElementsAre("half", "done"));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Tweens, KillingTweensInsideACompletionIsSafe) {
    // A rising coin whose arrival releases it and stops its fade as well.
    std::vector<float> alphas;
    int arrivals = 0;
    Tween fade = Tween::Float(1.0f, 0.0f, 1.5f, [&](float a) { alphas.push_back(a); }).SetEase(Ease::Linear);
    Tween rise = Tween::LocalMoveY(*node, 2.0f, 1.0f).SetEase(Ease::Linear);
    // The handles are captured by copy, and killing a copy ends the tween that the outer handle
    // refers to. The body kills the tween whose completion is running, and then kills the fade
    // twice, which must do no harm.
    rise.OnComplete([&, rise, fade]() mutable {
        ++arrivals;
        rise.Kill();
        fade.Kill();
        fade.Kill();
    });
    Frames(60);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(node->LocalPosition().y, 2.0f);
    // The rise takes 30 frames, and the fade still gets its step in the frame of arrival. The last
    // alpha is 1 - 1 / 1.5 = 1/3.
    ASSERT_EQ(alphas.size(), 30u);
    EXPECT_NEAR(alphas.back(), 1.0f / 3.0f, 1e-4f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(Tweens, AKillInsideAStepStopsTheRest) {
    int steps = 0;
    int completions = 0;
    // Declared empty first so that the callback can capture it by reference and reach the running
    // tween once it has been assigned.
    Tween t;
    t = Tween::Float(0.0f, 1.0f, 1.0f, [&](float) {
            if (++steps == 2) {
                t.Kill();
            }
        }).OnComplete([&] { ++completions; });
    Frames(40);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 0);

    std::vector<int> calls;
    Sequence s = Sequence::Create();
    // All three callbacks stand at time 0 and would run in the same frame. The kill in the second
    // must take effect inside that frame, before the third is called.
    s.AppendCallback([&] { calls.push_back(1); })
        .AppendCallback([&] {
            calls.push_back(2);
            s.Kill();
        })
        .AppendCallback([&] { calls.push_back(3); });
    Frames(2);
    EXPECT_THAT(calls, ElementsAre(1, 2));
}

TEST_F(Tweens, ATweenDiesWithItsTarget) {
    int completions = 0;
    Tween move = Tween::Move(*node, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Node* other = Node::Create("other");
    CanvasGroup& group = other->AddComponent<CanvasGroup>();
    Tween fade = Tween::Fade(group, 0.0f, 1.0f);
    int steps = 0;
    Node* owner = Node::Create("owner");
    // A value tween has no node of its own to follow, so SetLink ties it to one. The Move and the
    // Fade above follow their node and component without that.
    Tween linked = Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++steps; }).SetLink(owner);
    Frames(5);
    Destroy(node);
    Destroy(other);
    Destroy(owner);
    Frames(40);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(completions, 0);
    // Five frames ran before the owner was destroyed, and not one step came after. Dying with the
    // target also doesn't count as completing.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);

    // The same inside a sequence: the dead step is skipped, the rest plays.
    Node* survivor = Node::Create("survivor");
    Node* doomed = Node::Create("doomed");
    int done = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveY(*doomed, 1.0f, 0.5f)).Append(Tween::LocalMoveY(*survivor, 1.0f, 0.5f)).OnComplete([&] {
        ++done;
    });
    Frames(3);
    Destroy(doomed);
    // With the three frames before it, this makes 43, more than the 30 that both half-second steps
    // need together, so the survivor has time to arrive even if the dead step's time still passes.
    Frames(40);
    EXPECT_EQ(survivor->LocalPosition().y, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Tweens, KillRestartAndCompleteDoWhatTheySay) {
    int completions = 0;
    Tween t = Tween::LocalMoveY(*node, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(15);
    // Goes back to the start value, not to where the node stands: one frame later y is 4 / 30,
    // though it had reached 2.
    t.Restart();
    Frames(1);
    EXPECT_NEAR(node->LocalPosition().y, 4.0f / 30.0f, 1e-4f);
    // With true, the kill first jumps to the end value and fires the completion, all within the
    // call and without a frame.
    t.Kill(true);
    EXPECT_EQ(node->LocalPosition().y, 4.0f);
    EXPECT_EQ(completions, 1);
    // The tween is already dead, so neither another kill, a play nor a restart may bring it back
    // or complete it again.
    t.Kill(true);
    t.Play();
    t.Restart();
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node->LocalPosition().y, 4.0f);

    Tween none; // an empty handle is safe too
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(Tweens, TweensMadeDuringThePassStartNextFrame) {
    // A duration of 0 finishes on the first frame, so the second tween is made while the manager
    // is still going through its list. It has to wait for the next frame, which is why the scale
    // is still 1 after the first.
    Tween::LocalMoveY(*node, 1.0f, 0.0f).OnComplete([this] { Tween::LocalScale(*node, 3.0f, 0.0f); });
    Frames(1);
    EXPECT_EQ(node->LocalPosition().y, 1.0f);
    EXPECT_EQ(node->LocalScale().x, 1.0f);
    Frames(1);
    EXPECT_EQ(node->LocalScale().x, 3.0f);
}

TEST_F(Tweens, ACallbackThatThrowsEndsItsTweenAndIsLogged) {
    LogCapture log;
    int steps = 0;
    Tween t = Tween::Float(0.0f, 1.0f, 1.0f, [&](float) {
        ++steps;
        // The exception must not get out of the frame loop. It ends this tween after a single
        // step, and its text goes to the log.
        throw std::runtime_error("bad step");
    });
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("bad step"));
}

TEST_F(Tweens, ASequenceRefusesItemsOnceRunning) {
    LogCapture log;
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMoveY(*node, 1.0f, 1.0f));
    // One frame is enough to start the sequence, and from then on its list of steps is closed.
    Frames(1);
    Tween late = Tween::LocalScale(*node, 2.0f, 0.1f);
    // The refused tween isn't taken over or killed: the sequence keeps its length of 1 s, and the
    // tween finishes its 0.1 s alone in three frames.
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(log.Contains("only before it runs"));
    Frames(3);
    EXPECT_EQ(node->LocalScale().x, 2.0f); // it runs on its own
}

} // namespace
} // namespace engine
