/*
 * Tests skill sequences: steps queued in order and driven tick by tick by a skill system until
 * they run out, are aborted or lose what they are bound to. The fixture plays the battle loop with
 * Simulate, an optional units' step and LateSimulate; steps run and sequences complete in the
 * first, and ended ones leave the list in the last. Callbacks write name@tick to a log that the
 * tests compare. Sequences and their parts come from static pools, so the tests also check when a
 * record may be reused.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillCallback.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillInterval.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ObjectFactory/ObjectFactory.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Share/Tools/Singleton.h"
#include "Engine/Core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace bb {
namespace {

class SkillSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogicTickMgr::ResetInstanceForTest();
        LogicTickMgr::Instance().Init();
        // The pools are static and outlive a test. Records left by an earlier one would upset the
        // checks on Count and on which object is handed out.
        ClearPools();
        system = std::make_shared<SkillSystem>();
        system->Setup();
    }
    void TearDown() override {
        system->VisualDestroy();
        ClearPools();
        LogicTickMgr::ResetInstanceForTest();
    }
    static void ClearPools() {
        ObjectFactory<SkillSequence>::Clear();
        ObjectFactory<SkillUnitQueue>::Clear();
        ObjectFactory<SkillCallback>::Clear();
        ObjectFactory<SkillInterval>::Clear();
    }

    std::shared_ptr<SkillSequence> NewSequence() { return SkillSequence::Sequence({}, system); }

    // One battle tick as the battle scene runs it, with the units' step in between.
    void Tick(const std::function<void()>& unitStep = {}) {
        // Counted before the steps run, so the first tick is 1 and a step run outside Tick logs 0.
        ++tick;
        system->Simulate();
        if (unitStep) {
            unitStep();
        }
        system->LateSimulate();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Tick();
        }
    }
    std::function<void()> Mark(const std::string& name) {
        // The name is copied because the callback outlives the argument, whereas tick is read when
        // the step runs, so the log shows the tick of execution.
        return [this, name] { log.push_back(name + "@" + std::to_string(tick)); };
    }

    std::shared_ptr<SkillSystem> system;
    int tick = 0;
    std::vector<std::string> log;
};

TEST_F(SkillSequenceTest, AWaitOfDSecondsEndsInItsNthUpdate) {
    struct Case {
        float seconds;
        int updates;
    };
    // An update adds 0.033 s. For 0.1 s three updates give 0.099, just short, so the fourth ends
    // the wait; for 10 s, 303 updates give 9.999 and it takes 304. A zero wait still uses one
    // update.
    for (const Case c : {Case{0.0f, 1}, Case{0.1f, 4}, Case{0.2f, 7}, Case{0.5f, 16}, Case{10.0f, 304}}) {
        SkillInterval wait;
        wait.interval = c.seconds;
        int n = 1;
        while (!wait.OnUpdate()) {
            ++n;
        }
        EXPECT_EQ(n, c.updates) << c.seconds << " s";
    }
}

TEST_F(SkillSequenceTest, StepsRunTickExactlyAndTheSequenceCompletesInSimulate) {
    auto seq = NewSequence();
    seq->AppendCallback(Mark("A"));
    seq->AppendInterval(0.2f);
    seq->AppendCallback(Mark("B"));
    // A trailing wait delays completion: its first update falls in tick 7, right after B, and its
    // seventh in tick 13.
    seq->AppendInterval(0.2f);
    seq->OnComplete(Mark("done"));

    Ticks(12);
    EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@7"}));
    EXPECT_EQ(system->SkillUnits().size(), 1u);

    bool listedDuringUnits = false;
    Tick([&] { listedDuringUnits = system->SkillUnits().size() == 1; });
    EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@7", "done@13"}));
    EXPECT_TRUE(listedDuringUnits); // completed in Simulate, still listed until LateSimulate
    EXPECT_TRUE(system->SkillUnits().empty());
}

TEST_F(SkillSequenceTest, FiveHitsTwoTenthsApartLandEverySixTicks) {
    auto seq = NewSequence();
    for (int i = 0; i < 5; ++i) {
        seq->AppendCallback(Mark("hit"));
        // A wait gets its first update in the tick in which the step before it ran, so its seven
        // updates move the next hit by six ticks: 1, 7, 13 and so on. The last wait puts
        // completion at 31.
        seq->AppendInterval(0.2f);
    }
    seq->OnComplete(Mark("done"));
    Ticks(31);
    EXPECT_EQ(log, (std::vector<std::string>{"hit@1", "hit@7", "hit@13", "hit@19", "hit@25", "done@31"}));
}

TEST_F(SkillSequenceTest, EmptySequencesAndZeroWaitsFinishAtOnce) {
    // The returned handle is dropped at once; the system keeps the sequence alive. With no steps
    // it completes in its first tick.
    NewSequence()->OnComplete(Mark("empty"));
    auto seq = NewSequence();
    seq->AppendCallback(Mark("A")).AppendCallback(Mark("B"));
    seq->AppendInterval(0);
    seq->AppendCallback(Mark("C"));
    seq->OnComplete(Mark("done"));
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"empty@1", "A@1", "B@1", "C@1", "done@1"}));
}

TEST_F(SkillSequenceTest, ASequenceBuiltDuringATickStartsInTheNextOne) {
    auto first = NewSequence();
    // Adds a sequence while Simulate is still running, which must neither disturb that pass nor
    // let the newcomer join it.
    first->AppendCallback([&] { NewSequence()->AppendCallback(Mark("from a step")); });
    Tick([&] { NewSequence()->AppendCallback(Mark("from a unit")); });
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"from a step@2", "from a unit@2"}));
}

TEST_F(SkillSequenceTest, TheUpdateEventRunsAfterTheStepsUntilTheQueueRunsEmpty) {
    auto seq = NewSequence();
    seq->AppendCallback(Mark("step"));
    seq->AppendInterval(0.1f);
    seq->OnUpdate(Mark("update"));
    Ticks(6);
    EXPECT_EQ(log, (std::vector<std::string>{"step@1", "update@1", "update@2", "update@3", "update@4"}));
}

TEST_F(SkillSequenceTest, ALostBindingEndsTheSequenceWithoutCompletionOrFurtherSteps) {
    auto target = std::make_shared<BattleAttributes>("target");
    target->YHp = 10;
    auto seq = NewSequence();
    seq->AppendCallback(Mark("A"));
    seq->AppendInterval(0.2f);
    seq->AppendCallback(Mark("B"));
    seq->OnComplete(Mark("done"));
    seq->OnUpdate(Mark("update"));
    seq->OnBindDisconnect(Mark("disconnect"));
    // The target counts as lost once its YHp is 0. The check comes ahead of the steps and the
    // update event, so tick 2 logs the disconnect but no update.
    seq->Bind(target);

    Tick();
    target->YHp = 0;
    Ticks(10);
    EXPECT_EQ(log, (std::vector<std::string>{"A@1", "update@1", "disconnect@2"}));
    EXPECT_TRUE(system->SkillUnits().empty());
}

TEST_F(SkillSequenceTest, AnAbortedSequenceRunsNothingMoreAndIsNeverHandedOutAgain) {
    // Declared before the killer, whose callback captures it by reference. It must be filled
    // before tick 2, when the killer's 0.05 s wait ends (0.033, then 0.066).
    std::shared_ptr<SkillSequence> seq;
    auto killer = NewSequence(); // earlier in the list: updated first
    killer->AppendInterval(0.05f);
    killer->AppendCallback([&] { seq->Abort(); });
    seq = NewSequence();
    seq->AppendCallback(Mark("A"));
    seq->AppendInterval(0.1f);
    seq->AppendCallback(Mark("B"));
    seq->OnComplete(Mark("done"));

    Tick();
    bool listedDuringUnits = false;
    // The killer completed and seq was aborted: both stay listed until the late step.
    Tick([&] { listedDuringUnits = system->SkillUnits().size() == 2; });
    Ticks(10);

    EXPECT_EQ(log, (std::vector<std::string>{"A@1"}));
    EXPECT_TRUE(listedDuringUnits);
    EXPECT_TRUE(system->SkillUnits().empty());
    EXPECT_FALSE(seq->IsActive());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(NewSequence(), seq);
    }
}

TEST_F(SkillSequenceTest, AnAbortDuringTheUnitsStepTakesEffectAtTheEndOfThatTick) {
    auto seq = NewSequence();
    seq->AppendCallback(Mark("A"));
    seq->AppendInterval(0.1f);
    seq->AppendCallback(Mark("B"));
    seq->OnComplete(Mark("done"));
    bool listedAfterAbort = false;
    Tick([&] {
        seq->Abort();
        seq->Abort(); // already listed for removal: adds nothing
        listedAfterAbort = system->SkillUnits().size() == 1;
    });
    Ticks(10);
    EXPECT_TRUE(listedAfterAbort);
    EXPECT_EQ(log, (std::vector<std::string>{"A@1"}));
    EXPECT_TRUE(system->SkillUnits().empty());
    // An aborted sequence does not go back to the pool, even after the system has let go of it.
    EXPECT_EQ(ObjectFactory<SkillSequence>::Count(), 0u);
}

TEST_F(SkillSequenceTest, ASequenceAbortedByItsOwnLastStepStillCompletesAndIsPooled) {
    std::shared_ptr<SkillSequence> seq = NewSequence();
    SkillSequence* raw = seq.get();
    // An abort from within the last step does not stop the update in progress: the queue is empty
    // afterwards, so the sequence completes and, unlike one aborted from outside, returns to the
    // pool.
    seq->AppendCallback([&] { seq->Abort(); });
    seq->OnComplete(Mark("done"));
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
    EXPECT_TRUE(system->SkillUnits().empty());
    seq.reset();
    EXPECT_EQ(NewSequence().get(), raw);
}

TEST_F(SkillSequenceTest, ASequenceCompletedInATickIsPooledOnlyAfterThatTick) {
    // The sequence aborts itself in its last step, so it is listed for
    // removal twice; a cast in the units' step of the same tick must still
    // get a sequence that runs.
    std::shared_ptr<SkillSequence> first = NewSequence();
    SkillSequence* firstRecord = first.get();
    first->AppendCallback([&] { first->Abort(); });
    std::shared_ptr<SkillSequence> second;
    Tick([&] {
        // With this handle gone the record would be free for reuse if it were pooled already.
        // Given to second, it would still be listed for removal, and LateSimulate would take the
        // new cast away.
        first.reset();
        second = NewSequence();
        second->AppendCallback(Mark("second"));
    });
    EXPECT_NE(second.get(), firstRecord);
    // From the next tick on the completed record is handed out again.
    EXPECT_EQ(NewSequence().get(), firstRecord);
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"second@2"}));
}

TEST_F(SkillSequenceTest, AStaleHolderAbortingACompletedSequenceDoesNotPoisonThePool) {
    auto seq = NewSequence();
    Tick([&] { seq->Abort(); }); // completed in Simulate, then aborted by a holder that kept it
    auto fresh = NewSequence();
    EXPECT_NE(fresh, seq);
    // If the late abort left a removal pending on a record that is handed out again, this step
    // would not run.
    fresh->AppendCallback(Mark("runs"));
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"runs@2"}));
}

TEST_F(SkillSequenceTest, VisualDestroyDropsEverythingWithoutCompleting) {
    auto seq = NewSequence();
    seq->AppendCallback(Mark("A"));
    seq->AppendInterval(0.1f);
    seq->AppendCallback(Mark("B"));
    seq->OnComplete(Mark("done"));
    Tick();
    // Called in the middle of the wait, so B, due in tick 4, never runs.
    system->VisualDestroy();
    Ticks(10);
    EXPECT_EQ(log, (std::vector<std::string>{"A@1"}));
    EXPECT_TRUE(system->SkillUnits().empty());
}

TEST_F(SkillSequenceTest, RepeatedCastsReuseTheirStepsQueuesAndSequences) {
    auto cast = [&] {
        auto seq = NewSequence();
        for (int i = 0; i < 100; ++i) {
            seq->AppendCallback([] {});
            seq->AppendInterval(0.1f);
        }
    };
    cast();
    // A 0.1 s wait moves the sequence on by three ticks, so 100 of them finish in tick 301 and 400
    // ticks leave room.
    Ticks(400);
    EXPECT_EQ(ObjectFactory<SkillCallback>::Count(), 100u);
    EXPECT_EQ(ObjectFactory<SkillInterval>::Count(), 100u);
    EXPECT_EQ(ObjectFactory<SkillSequence>::Count(), 1u);
    EXPECT_EQ(ObjectFactory<SkillUnitQueue>::Count(), 1u);
    cast();
    EXPECT_EQ(ObjectFactory<SkillCallback>::Count(), 0u);
    EXPECT_EQ(ObjectFactory<SkillInterval>::Count(), 0u);
    EXPECT_EQ(ObjectFactory<SkillSequence>::Count(), 0u);
    EXPECT_EQ(ObjectFactory<SkillUnitQueue>::Count(), 0u);
}

TEST_F(SkillSequenceTest, AbortingAnOwnersSequencesLeavesTheOthersRunning) {
    // Stand-in owners: only their identity matters here.
    const auto bossLife = std::make_shared<int>(0);
    const auto otherLife = std::make_shared<int>(0);
    // The aliasing constructor shares ownership with the int but stores a null pointer. Both
    // owners therefore return null from get(), and AbortSequencesOf has to tell them apart by
    // ownership, not by address.
    const std::shared_ptr<UnitBase> boss(bossLife, nullptr);
    const std::shared_ptr<UnitBase> other(otherLife, nullptr);
    for (const auto& [owner, name] : {std::pair{boss, "boss"}, std::pair{boss, "boss"}, std::pair{other, "other"}}) {
        auto seq = SkillSequence::Sequence(owner, system);
        seq->AppendInterval(0.05f);
        seq->AppendCallback(Mark(name));
        seq->OnComplete(Mark(std::string(name) + " done"));
    }
    SkillSequence::Sequence({}, system)->AppendInterval(0.05f);
    Tick([&] {
        system->AbortSequencesOf(boss);
        system->AbortSequencesOf({});
    });
    Ticks(3);
    EXPECT_EQ(log, (std::vector<std::string>{"other@2", "other done@2"}));
    EXPECT_TRUE(system->SkillUnits().empty());
}

TEST_F(SkillSequenceTest, SequencesRunInTheRunningBattleAndNotAfterItWasLeft) {
    auto scene = std::make_shared<BattleScene>();
    BattleScene::SetInstance(scene);
    scene->Init();
    const std::shared_ptr<SkillSystem> battleSkills = scene->GetSkillSystem();
    SkillSequence::Sequence({})->AppendCallback(Mark("in battle"));
    SkillSequence::Invoke({}, Mark("invoked"), 0);
    auto leftBehind = SkillSequence::Sequence({});
    // This wait needs four updates. It gets one before the release, and the five that follow would
    // complete it, so a sequence still listed would log its step.
    leftBehind->AppendInterval(0.1f);
    leftBehind->AppendCallback(Mark("left behind"));
    // Driven directly and not through Tick, so the counter stays at 0 and the log reads "in
    // battle@0".
    battleSkills->Simulate();
    battleSkills->LateSimulate();

    scene->Release();
    engine::LogCapture errors;
    // Without a running battle the call still returns a sequence that accepts steps; the log
    // carries the error.
    SkillSequence::Sequence({})->AppendCallback(Mark("after the battle"));
    EXPECT_EQ(errors.Count(engine::LogLevel::Error, "SkillSequence: no battle is running; the sequence will not run"),
              1);
    leftBehind->Abort(); // its battle is gone: nothing to leave
    for (int i = 0; i < 5; ++i) {
        battleSkills->Simulate();
        battleSkills->LateSimulate();
    }
    BattleScene::SetInstance(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"in battle@0", "invoked@0"}));
}

TEST_F(SkillSequenceTest, WithoutABattleASequenceIsBuiltButNeverRuns) {
    engine::LogCapture errors;
    auto seq = SkillSequence::Sequence({}, nullptr);
    seq->AppendCallback(Mark("A"));
    seq->Abort();
    Ticks(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(SkillSequenceTest, InvokeWaitsAndThenRuns) {
    auto wait = SkillSequence::Invoke({}, Mark("invoked"), 0.1f, system);
    // The scale multiplies the time an update adds: 0.066, then 0.132, so the 0.1 s wait ends in
    // tick 2 instead of tick 4.
    wait->SetTimeScale([] { return 2.0f; });
    Ticks(3);
    EXPECT_EQ(log, (std::vector<std::string>{"invoked@2"}));
}

} // namespace
} // namespace bb
