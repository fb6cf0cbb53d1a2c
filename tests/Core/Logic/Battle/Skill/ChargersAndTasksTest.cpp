/*
 * Exercises the skill chargers, the action task queue and the cached check through short sequences
 * whose results can be worked out by hand. Progress comes from explicit calls: chargers move on
 * Charge, Release, Full and Update, while the queue needs a Complete between one started task and
 * the next. Most objects are local to a test. The cache test also drives the shared tick and time
 * managers, so it resets them.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/CacheHandle.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/AttackCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/CDCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/KillCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/NoneCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/Tasks/ActionTaskQueue.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace bb {
namespace {

TEST(ChargerTest, CreateMapsEachChargeTypeToItsCharger) {
    struct Case {
        ChargeType type;
        float value;
        bool made;
        float max;
    };
    // The counting chargers drop the fraction of the requested maximum (2.9 becomes 2, 3.2 becomes
    // 3), while the cooldown keeps 1.5 as it is. Rage and an out-of-range value both yield a null
    // pointer, so callers of Create must check the result.
    const Case cases[] = {
        {ChargeType::None, 5, true, 0},      {ChargeType::CD, 1.5f, true, 1.5f},
        {ChargeType::Attack, 2.9f, true, 2}, {ChargeType::Kill, 3.2f, true, 3},
        {ChargeType::Rage, 1, false, 0},     {static_cast<ChargeType>(99), 1, false, 0},
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Charger<>> charger = Charger<>::Create(c.type, c.value);
        ASSERT_EQ(charger != nullptr, c.made) << static_cast<int>(c.type);
        if (charger) {
            EXPECT_EQ(charger->ChargeType(), c.type);
            EXPECT_FLOAT_EQ(charger->GetMax(), c.max);
            EXPECT_EQ(charger->GetProgress(), 0.0f);
        }
    }
}

TEST(ChargerTest, ACooldownKeepsItsSurplus) {
    auto cd = CDCharger::Create(1.0f);
    int charges = 0;
    // Thirty steps reach only about 0.99, so the thirty-first makes it ready at about 1.023. The
    // last step is not clipped to the maximum of 1.
    while (!cd->Ready()) {
        cd->Charge(ChargeValue{0.033f});
        ++charges;
    }
    EXPECT_EQ(charges, 31);
    EXPECT_NEAR(cd->charge, 1.023f, 1e-5f);
    cd->Charge(ChargeValue{0.033f}); // full: adds nothing
    EXPECT_NEAR(cd->charge, 1.023f, 1e-5f);
    cd->Charge(ChargeValue{int32_t{1}}); // wrong kind: ignored
    EXPECT_NEAR(cd->charge, 1.023f, 1e-5f);
    // Release subtracts the maximum instead of clearing the charge, so the 0.023 left over counts
    // towards the next cooldown.
    cd->Release();
    EXPECT_NEAR(cd->charge, 0.023f, 1e-5f);
    EXPECT_FALSE(cd->Ready());
    cd->Release(); // below the maximum: nothing
    EXPECT_NEAR(cd->charge, 0.023f, 1e-5f);
}

TEST(ChargerTest, CountingChargersStopAtTheirMaximum) {
    auto attack = AttackCharger::Create(3);
    std::vector<std::tuple<int, int, int>> reports;
    attack->onValueChange = [&](int32_t o, int32_t n, int32_t m) { reports.emplace_back(o, n, m); };
    attack->Charge(ChargeValue{int32_t{2}});
    attack->Charge(ChargeValue{int32_t{2}});
    // A charge on a full counter still fires the callback, with equal old and new values (3, 3,
    // 3). Listeners cannot take a call as proof of a change.
    attack->Charge(ChargeValue{int32_t{1}});
    EXPECT_TRUE(attack->Ready());
    EXPECT_EQ(reports, (std::vector<std::tuple<int, int, int>>{{0, 2, 3}, {2, 3, 3}, {3, 3, 3}}));
    attack->ChargeEnable = false;
    attack->Charge(ChargeValue{int32_t{1}});
    EXPECT_EQ(reports.size(), 3u);
    attack->Release();
    EXPECT_EQ(attack->charge, 0);
    // With Enable off, even Full does not make the charger ready.
    attack->Enable = false;
    attack->Full();
    EXPECT_FALSE(attack->Ready());

    auto kill = KillCharger::Create(2);
    kill->Charge(ChargeValue{int32_t{5}});
    EXPECT_EQ(kill->charge, 2);
    // For a kill charger, Update replaces the maximum and not the charge: 2 of 2 becomes 2 of 4,
    // so it is no longer ready.
    kill->Update(ChargeValue{int32_t{4}});
    EXPECT_FALSE(kill->Ready());
    kill->Update(ChargeValue{4.0f}); // wrong kind: ignored
    EXPECT_EQ(kill->max, 4);
}

TEST(ChargerTest, ANoneChargerIsNeverReadyEvenWhenFull) {
    auto none = NoneCharger::Create();
    none->Full();
    none->Charge(ChargeValue{int32_t{10}});
    EXPECT_FALSE(none->Ready());
    EXPECT_EQ(none->GetProgress(), 0.0f);
}

TEST(ActionTaskQueueTest, TasksRunInPriorityOrderOnePerExecute) {
    ActionTaskQueue queue;
    std::vector<std::string> ran;
    queue.RegisterTask(
        2, [&] { ran.push_back("2a"); }, nullptr);
    queue.RegisterTask(
        0, [&] { ran.push_back("0"); }, nullptr);
    queue.RegisterTask(
        2, [&] { ran.push_back("2b"); }, nullptr);
    queue.RegisterTask(
        1, [&] { ran.push_back("1"); }, nullptr);

    queue.OnUpdate();
    queue.OnUpdate(); // running: held back
    EXPECT_EQ(ran, (std::vector<std::string>{"0"}));
    // Each pass ends the running task before asking for the next. Lower numbers go first, and
    // equal priorities keep their registration order, hence 2a before 2b.
    for (int i = 0; i < 3; ++i) {
        queue.Complete();
        queue.OnUpdate();
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "2a", "2b"}));
    EXPECT_TRUE(queue.Tasks().empty());
}

TEST(ActionTaskQueueTest, ABlockedTaskLetsTheNextOneRunAndStaysQueued) {
    ActionTaskQueue queue;
    std::vector<std::string> ran;
    bool allowFirst = false;
    queue.RegisterTask(
        0, [&] { ran.push_back("first"); }, [&] { return allowFirst; });
    queue.RegisterTask(
        1, [&] { ran.push_back("second"); }, [] { return true; });
    // The condition of the priority 0 task fails, so the queue passes over it without dropping it
    // and starts the next task that may run.
    queue.Execute();
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    ASSERT_EQ(queue.Tasks().size(), 1u);
    EXPECT_EQ(queue.Tasks().front().priority, 0);
    EXPECT_TRUE(queue.running);

    queue.Complete();
    queue.OnUpdate(); // nothing may run: running stays clear
    EXPECT_FALSE(queue.running);
    allowFirst = true;
    queue.OnUpdate();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "first"}));
}

TEST(CacheHandleTest, TheCheckRunsAgainOnlyOnceItsSpanHasPassed) {
    LogicTickMgr::ResetInstanceForTest();
    LogicTimeMgr::ResetInstanceForTest();
    int evaluations = 0;
    // Odd evaluations return true and even ones false, so a changed result reveals a fresh
    // evaluation. With a span of 500 ms, the calls at 330 and 495 reuse the first answer and the
    // one at 528 evaluates again.
    CacheHandle cache(0.5f, [&] { return ++evaluations % 2 == 1; });
    std::vector<bool> results;
    for (const int32_t ms : {0, 330, 495, 528}) {
        LogicTimeMgr::Instance().currentMillTime = ms;
        results.push_back(cache.Handle());
    }
    EXPECT_EQ(evaluations, 2);
    EXPECT_EQ(results, (std::vector<bool>{true, true, true, false}));
    // The clock is shared by the whole process, so leaving it at 528 ms would leak into later
    // tests.
    LogicTimeMgr::ResetInstanceForTest();
}

} // namespace
} // namespace bb
