/*
 * Checks the fixed-step logic clock, the delayed callbacks that depend on it, and two small
 * helpers, GameEvent and CustomTime. Steps() ticks LogicTickMgr, which moves the time read through
 * LogicTimeHelper by 33 ms a step, while Frame() runs GlobalUpdateManager, which fires the entries
 * that are due. Time and firing are thus driven separately, and a test chooses how many steps fall
 * between two frames. The managers are process-wide singletons, so the fixture resets them before
 * and after a test. StartClock() has to run before steps have an effect.
 */
#include "Core/Logic/Time/CustomTime.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace bb {
namespace {

class LogicClockTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        LogicTickMgr::ResetInstanceForTest();
        LogicTimeMgr::ResetInstanceForTest();
        GlobalUpdateManager::ResetInstanceForTest();
    }
    // The tick manager goes first because its Init sets the interval that is handed to the time
    // manager, which starts at 0 ms.
    static void StartClock() {
        LogicTickMgr::Instance().Init();
        LogicTimeMgr::Instance().Init(0, LogicTickMgr::Instance().frameIntervalMills);
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            LogicTickMgr::Instance().Tick();
        }
    }
    static void Frame() { GlobalUpdateManager::Instance().GlobalUpdate(); }
};

TEST_F(LogicClockTest, TicksDoNothingOutsideInitAndRelease) {
    EXPECT_EQ(LogicTickMgr::Instance().FrameIntervalMills(), 0);
    LogicTickMgr::Instance().Tick();
    LogicTickMgr::Instance().UnRegisterTick(GameLogicTickType::Input);
    // Registering needs Init and throws without it, whereas the tick and the unregistration above
    // are silently ignored.
    EXPECT_THROW(LogicTickMgr::Instance().RegisterTick(GameLogicTickType::Input, [] {}), std::logic_error);

    StartClock();
    LogicTickMgr::Instance().Release();
    Steps(3);
    EXPECT_EQ(LogicTimeHelper::GetTimeNowMillis(), 0);
}

TEST_F(LogicClockTest, EachStepAdvancesThirtyThreeMilliseconds) {
    StartClock();
    EXPECT_FLOAT_EQ(LogicTickMgr::Instance().FrameInterval(), 0.033f);
    Steps(3);
    // Three steps of 33 ms make 99 ms.
    EXPECT_EQ(LogicTimeHelper::GetTimeNowMillis(), 99);
    EXPECT_FLOAT_EQ(LogicTimeHelper::GetTimeNowSeconds(), 0.099f);
}

TEST_F(LogicClockTest, TheInputSlotRunsAfterTheClockAndARegistrationReplacesTheSlot) {
    StartClock();
    std::vector<std::string> runs;
    LogicTickMgr::Instance().RegisterTick(GameLogicTickType::Input, [&] { runs.push_back("old"); });
    // The callback records the time it sees. Reading 33 in the first step, not 0, shows that the
    // clock has already moved when the Input slot runs, and the absence of "old" shows the
    // replacement.
    LogicTickMgr::Instance().RegisterTick(GameLogicTickType::Input,
                                          [&] { runs.push_back(std::to_string(LogicTimeHelper::GetTimeNowMillis())); });
    Steps(2);
    EXPECT_EQ(runs, (std::vector<std::string>{"33", "66"}));
}

TEST_F(LogicClockTest, ReleaseAndInitRestartTheClockAndPendingCallbacksWait) {
    StartClock();
    Steps(10);
    bool fired = false;
    // The due time is fixed at registration: 10 steps are 330 ms, plus 200 ms gives 530 ms.
    // Restarting the clock does not shift it, so the entry needs 17 steps of the new clock, not
    // the 7 that would cover 200 ms.
    GlobalUpdateManager::Instance().RegisterDelayed([&] { fired = true; }, 0.2f); // due at 0.53 s
    LogicTimeMgr::Instance().Release();
    EXPECT_EQ(LogicTimeHelper::GetTimeNowMillis(), 0);
    LogicTimeMgr::Instance().Init(0, 33);
    Steps(15); // 495 ms
    Frame();
    EXPECT_FALSE(fired);
    Steps(2); // 561 ms
    Frame();
    EXPECT_TRUE(fired);
}

TEST_F(LogicClockTest, ADelayedCallbackFiresInTheFirstFrameAtOrAfterItsTime) {
    StartClock();
    int fired = 0;
    // Due at 100 ms, which falls between two steps: 99 ms is too early, so the entry fires at 132
    // ms.
    GlobalUpdateManager::Instance().RegisterDelayed([&] { ++fired; }, 0.1f);
    Steps(3); // 99 ms
    Frame();
    EXPECT_EQ(fired, 0);
    Frame(); // a frame without a step sees the same time
    EXPECT_EQ(fired, 0);
    Steps(1); // 132 ms
    Frame();
    EXPECT_EQ(fired, 1);
    Frame();
    EXPECT_EQ(fired, 1) << "an entry fires once";
    EXPECT_EQ(GlobalUpdateManager::Instance().PendingCount(), 0u);
}

TEST_F(LogicClockTest, DueEntriesFireLastRegisteredFirst) {
    StartClock();
    std::vector<std::string> order;
    // A delay of 0 is due at the current time, so the next frame fires it without any step in
    // between.
    GlobalUpdateManager::Instance().RegisterDelayed([&] { order.push_back("A"); }, 0);
    GlobalUpdateManager::Instance().RegisterDelayed([&] { order.push_back("B"); }, 0);
    GlobalUpdateManager::Instance().RegisterDelayed([&] { order.push_back("later"); }, 5);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(GlobalUpdateManager::Instance().PendingCount(), 1u);
}

TEST_F(LogicClockTest, AnEntryAddedByACallbackWaitsForTheNextFrame) {
    StartClock();
    std::vector<std::string> order;
    GlobalUpdateManager::Instance().RegisterDelayed(
        [&] {
            order.push_back("first");
            // Enough registrations to make the list grow under the walk.
            for (int i = 0; i < 64; ++i) {
                // These are due at once, yet they must not run in the frame that is being walked.
                // The next frame fires all 64, which gives 65 entries together with "first".
                GlobalUpdateManager::Instance().RegisterDelayed([&] { order.push_back("next"); }, 0);
            }
        },
        0);
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(order.size(), 65u);
}

TEST_F(LogicClockTest, AThrowingCallbackIsDroppedAndDoesNotBlockTheOthers) {
    StartClock();
    // Must exist before the frame runs, so that the message of the exception is captured.
    engine::LogCapture log;
    std::vector<std::string> order;
    GlobalUpdateManager::Instance().RegisterDelayed([&] { order.push_back("below"); }, 0);
    // Registered last, so it fires first; "below" can then run only if the walk goes on after the
    // exception.
    GlobalUpdateManager::Instance().RegisterDelayed([] { throw std::runtime_error("bad row"); }, 0);
    Frame();
    // The second frame shows that neither entry is still queued: "below" is not repeated and the
    // throwing entry does not come back.
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"below"}));
    EXPECT_EQ(GlobalUpdateManager::Instance().PendingCount(), 0u);
    EXPECT_TRUE(log.Contains("bad row"));
}

TEST_F(LogicClockTest, ListsOtherThanZeroMustBeMadeFirst) {
    auto& mgr = GlobalUpdateManager::Instance();
    EXPECT_THROW(mgr.RegisterGameEvent({std::make_unique<GameEvent<>>([] {}), 0.0f}, 1), std::out_of_range);
    // Makes list 1 and returns its number; the registration above threw because that list did not
    // exist yet.
    EXPECT_EQ(mgr.GetEventId(), 1);
    EXPECT_EQ(mgr.GetEventId(), 2);
    mgr.RegisterGameEvent({std::make_unique<GameEvent<>>([] {}), 0.0f}, 2);
    EXPECT_EQ(mgr.PendingCount(2), 1u);
    mgr.ClearEvent(2);
    EXPECT_EQ(mgr.PendingCount(2), 0u);
    mgr.ClearAllEvent();
    // A cleared list counts as empty here instead of throwing.
    EXPECT_EQ(mgr.PendingCount(1), 0u);
    // List 0 accepts entries without a GetEventId call, also after ClearAllEvent; an exception
    // here would fail the test.
    mgr.RegisterGameEvent({std::make_unique<GameEvent<>>([] {}), 0.0f}, 0);
}

TEST(GameEvent, GenericFormsPassTheirValues) {
    int got = 0;
    // The argument is stored with the callback at construction, so Invoke takes none.
    GameEvent<int> one([&](int v) { got = v; }, 7);
    one.Invoke();
    EXPECT_EQ(got, 7);
    GameEvent<int, int> two([&](int a, int b) { got = a * b; }, 3, 5);
    two.Invoke();
    EXPECT_EQ(got, 15);
    GameEvent<> empty(nullptr);
    // A null callback is accepted, and invoking it has to return without throwing.
    empty.Invoke();
}

TEST(CustomTime, StepsAndCaptureRate) {
    // The clock is process-wide: start it from zero, as a new run would.
    CustomTime::time = 0;
    CustomTime::deltaTime = 0;
    CustomTime::frameCount = 0;
    CustomTime::Update(0.5f);
    // time adds up, 0.5 + 0.25 = 0.75, while deltaTime keeps just the latest step.
    CustomTime::Update(0.25f);
    EXPECT_FLOAT_EQ(CustomTime::time, 0.75f);
    EXPECT_FLOAT_EQ(CustomTime::deltaTime, 0.25f);
    EXPECT_EQ(CustomTime::frameCount, 2);
    CustomTime::setCaptureFramerate(4);
    EXPECT_EQ(CustomTime::captureFramerate(), 4);
    // A rate of 0 has to give a capture step of 0 and not the result of a division by zero.
    CustomTime::setCaptureFramerate(0);
    EXPECT_EQ(CustomTime::captureDeltaTime, 0.0f);
}

} // namespace
} // namespace bb
