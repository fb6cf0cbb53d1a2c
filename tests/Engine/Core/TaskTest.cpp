/*
 * Checks how coroutine tasks start, wait, stop and fail. A task runs at once up to its first wait,
 * then goes on as Frames turns the loop. Its life can be tied to a component or a node, and
 * destroying that owner also destroys the suspended coroutine with its locals. Captured counters
 * and flags record how far a task got, and the captured log shows what was reported.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Destruction.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/TaskScheduler.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using Tasks = support::EngineTest;

// Sets the flag when it is destroyed, so as a local of a coroutine it shows that the suspended
// frame was unwound.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

TEST_F(Tasks, NextFrameResumesOnceAFrame) {
    int count = 0;
    auto counter = [&]() -> Task {
        for (int i = 0; i < 3; ++i) {
            ++count;
            co_await NextFrame();
        }
    };
    Task task = counter();
    EXPECT_EQ(count, 1) << "a task runs until its first wait at once";
    Frames(1);
    EXPECT_EQ(count, 2);
    // The first of these frames raises the count to 3, the second leaves the loop and ends the
    // task, and the rest find nothing to resume.
    Frames(5);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(Tasks, WaitUntilGoesOnAtOnceWhenTrueElsePollsEachFrame) {
    bool flag = true;
    int stage = 0;
    auto waiter = [&]() -> Task {
        co_await WaitUntil([&] { return flag; });
        stage = 1;
        flag = false;
        co_await WaitUntil([&] { return flag; });
        stage = 2;
    };
    waiter().Detach();
    EXPECT_EQ(stage, 1);
    Frames(3);
    EXPECT_EQ(stage, 1);
    flag = true;
    // The waiter is polled again in this frame and sees the flag that was set between frames.
    Frames(1);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

class Blinker : public Component {
public:
    Task Blink(int* ticks, bool* unwound) {
        Guard guard{unwound};
        for (;;) {
            ++*ticks;
            co_await NextFrame();
        }
    }
};

TEST_F(Tasks, AMemberTaskOfAComponentStopsWhenItsComponentIsDestroyed) {
    Node* node = Node::Create("n");
    Blinker& blinker = node->AddComponent<Blinker>();
    int ticks = 0;
    bool unwound = false;
    blinker.Blink(&ticks, &unwound).Detach();
    Frames(2);
    // One tick came from the call itself and two from the frames.
    EXPECT_EQ(ticks, 3);
    Destroy(node);
    Frames(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(unwound) << "the stopped task's locals were destroyed";
    EXPECT_EQ(TaskScheduler::WaitingCount(), 0u);
}

TEST_F(Tasks, ABoundChainStopsAsAWholeAndQuietly) {
    LogCapture log;
    Node* owner = Node::Create("owner");
    bool innerUnwound = false;
    bool outerReachedEnd = false;
    auto inner = [&]() -> Task {
        Guard g{&innerUnwound};
        co_await WaitUntil([] { return false; });
    };
    auto outer = [&]() -> Task {
        co_await inner();
        outerReachedEnd = true;
    };
    // Only the outer task is bound; the inner one stops because the outer is waiting on it.
    outer().BindTo(*owner).Detach();
    Destroy(owner);
    Frames(1);
    EXPECT_TRUE(innerUnwound);
    EXPECT_FALSE(outerReachedEnd);
    // Being stopped is not a failure, so nothing is logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Tasks, AnUnawaitedFailureIsLoggedAndAnAwaitedOneReachesTheAwaiter) {
    LogCapture log;
    auto failing = []() -> Task {
        co_await NextFrame();
        throw std::runtime_error("table damaged");
    };
    failing().Detach();
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Error, "task failed: table damaged"), 1);

    log.Clear();
    std::string caught;
    auto awaiting = [&]() -> Task {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    awaiting().Detach();
    // One frame is enough for both tasks: the inner one throws and its awaiter catches within it.
    Frames(1);
    EXPECT_EQ(caught, "table damaged");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Tasks, AwaitingATaskThatAlreadyFinishedGoesOnAtOnce) {
    auto quick = []() -> Task { co_return; };
    bool after = false;
    auto outer = [&]() -> Task {
        // The task has already ended when quick() returns, so the wait below must not suspend; no
        // frame is run in this test.
        Task t = quick();
        co_await t;
        after = true;
    };
    outer().Detach();
    EXPECT_TRUE(after);
}

} // namespace
} // namespace engine
