/*
 * Checks when an attack's effect, hit and end callbacks run, and which events it raises, for the
 * plain, freezing and skill attack components. Time is the shared logic clock, which the tests set
 * by hand before each Update, so a callback can run only at a multiple of 33 ms unless a test
 * jumps the clock. A component must be given its callbacks by Init, then started with StartAtk,
 * then updated. The fixture records the clock at each callback, and the battle's trace records the
 * events.
 */
#include "Core/Logic/Battle/AttackTiming.h"

#include "Core/Logic/Battle/BaseAtkComponent.h"
#include "Core/Logic/Battle/BaseSkillComponent.h"
#include "Core/Logic/Battle/FrozenSkillComponent.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Engine/Core/Log.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace bb {
namespace {

using test::DummyUnit;

// One attacker and one target, stepped by hand on the 33 ms logic clock; the
// moments each callback ran at are recorded.
class AttackTimingTest : public ::testing::Test {
protected:
    // The battle is set up empty, so the events in its trace come from the component under test.
    // The target stands one unit ahead of the attacker on z.
    void SetUp() override {
        battle.StartEmpty();
        attacker = std::make_shared<DummyUnit>();
        target = std::make_shared<DummyUnit>();
        attacker->unitData = test::MonsterData(10, {0, 0, 0});
        target->unitData = test::HeroData(1, {0, 0, 1});
        attacker->AttackTarget = target;
    }

    // The callbacks write into the fixture and the component gets a raw pointer to the attacker,
    // so a component must not outlive the fixture; the tests keep it as a local.
    void Init(BaseAtkComponent& component) {
        component.Init(
            attacker.get(), [this] { hits.push_back(Now()); }, [this] { ends.push_back(Now()); },
            [this](const std::string& res) {
                effects.push_back(Now());
                effectRes = res;
            });
    }

    static int32_t Now() { return LogicTimeHelper::GetTimeNowMillis(); }
    // Moves the clock without a tick, so nothing happens until the test calls Update.
    static void SetNow(int32_t ms) { LogicTimeMgr::Instance().currentMillTime = ms; }

    // Steps every 33 ms from the current time until the end callback ran.
    template <class Component>
    void StepUntilEnd(Component& component, int maxSteps = 100) {
        // Stops at once if an end is already recorded, so a second swing in the same test is not
        // stepped. The default of 100 steps covers 3300 ms; a longer swing needs a larger limit.
        for (int i = 0; i < maxSteps && ends.empty(); ++i) {
            SetNow(Now() + 33);
            component.Update();
        }
    }

    test::HeadlessBattle battle{{}};
    std::shared_ptr<DummyUnit> attacker;
    std::shared_ptr<DummyUnit> target;
    std::vector<int32_t> hits, ends, effects;
    std::string effectRes;
};

TEST_F(AttackTimingTest, SwingLengthAndAnimationSpeedFollowTheAttackSpeed) {
    struct Case {
        int32_t atkSpeed;
        int32_t baseAtkSpeed;
        int32_t duration;
        int32_t animSpeed;
    };
    // The duration is 1000000 / AtkSpeed in whole milliseconds, rounded down: 1500 gives 666 and
    // 700 gives 1428. The animation speed is AtkSpeed / BaseAtkSpeed x 1000, so 1500 over 1000
    // gives 1500. A base of 0 gives the same result as a base of 1: 1000 / 1 x 1000 = 1000000.
    const Case cases[] = {
        {1000, 1000, 1000, 1000},
        {3, 3, 333333, 1000},
        {1500, 1000, 666, 1500},
        {700, 1000, 1428, 700},
        // A speed of 0 or less never divides: it counts as the slowest swing.
        {0, 1000, 1000000, 0},
        {-5, 1000, 1000000, -5},
        {1000, 0, 1000, 1000000},
    };
    for (const Case& c : cases) {
        UnitData data;
        data.AtkSpeed = c.atkSpeed;
        data.BaseAtkSpeed = c.baseAtkSpeed;
        EXPECT_EQ(AttackTiming::Duration(data), c.duration) << c.atkSpeed;
        EXPECT_EQ(AttackTiming::SpeedRatio(data, 1000.0f), c.animSpeed) << c.atkSpeed << "/" << c.baseAtkSpeed;
    }
}

TEST_F(AttackTimingTest, EffectHitAndEndComeAtTheFirstStepAtOrAfterTheirMoments) {
    BaseAtkComponent component;
    Init(component);
    component.StartAtk(); // at 0: effect at 300, hit at 400, end at 1000
    EXPECT_EQ(component.GetBaseAttackStage(), BaseAttackStage::AttackStartUp);
    // Steps fall on multiples of 33: 297 is too early for the effect at 300, so it runs at 330;
    // 396 is too early for the hit at 400, so 429; 990 is too early for the end at 1000, so 1023.
    StepUntilEnd(component);
    EXPECT_EQ(effects, std::vector<int32_t>{330});
    EXPECT_EQ(hits, std::vector<int32_t>{429});
    EXPECT_EQ(ends, std::vector<int32_t>{1023});
    EXPECT_EQ(effectRes, "monster_claw");
    EXPECT_EQ(component.GetBaseAttackStage(), BaseAttackStage::None);
}

TEST_F(AttackTimingTest, OnAStepExactlyAtTheMomentTheHitLandsAndTheEffectWaitsOneStep) {
    // 0.396 of a 1000 ms swing is 396, exactly 12 x 33. The hit runs once its moment is reached,
    // the effect only once it is passed, hence 396 against 429.
    attacker->unitData->AtkDamageTimePercent = 0.396f;
    attacker->unitData->AtkEffectTimePercent = 0.396f;
    BaseAtkComponent component;
    Init(component);
    component.StartAtk(); // both moments at 396 = 12 steps
    StepUntilEnd(component);
    EXPECT_EQ(hits, std::vector<int32_t>{396});
    EXPECT_EQ(effects, std::vector<int32_t>{429});
}

TEST_F(AttackTimingTest, EffectHitAndEndCanFallIntoOneStepInThatOrder) {
    BaseAtkComponent component;
    std::vector<std::string> order;
    component.Init(
        attacker.get(), [&] { order.push_back("hit"); }, [&] { order.push_back("end"); },
        [&](const std::string&) { order.push_back("effect"); });
    component.StartAtk();
    // One jump past all three moments, as after a long stall: a single Update has to run every
    // callback that is due, and in their order.
    SetNow(5000);
    component.Update();
    EXPECT_EQ(order, (std::vector<std::string>{"effect", "hit", "end"}));
}

TEST_F(AttackTimingTest, AProjectileEffectWaitsForItsFlightWhileTheHitKeepsItsMoment) {
    attacker->unitData->AttackType = AttackType::ProjectileAtk;
    target->unitData->Pos = {0, 0, 25}; // 2500 ms of flight at 10 units per second
    attacker->unitData->AtkSpeed = 200; // a 5000 ms swing, so the flight ends inside it
    BaseAtkComponent component;
    Init(component);
    component.StartAtk(); // effect moment 1500 + 2500, hit at 2000
    // The hit at 2000 lands on step 61 (2013) and the effect at 4000 on step 122 (4026). The 5000
    // ms swing takes 152 steps, more than the default limit.
    StepUntilEnd(component, 200);
    EXPECT_EQ(hits, std::vector<int32_t>{2013});
    EXPECT_EQ(effects, std::vector<int32_t>{4026});
}

TEST_F(AttackTimingTest, WithoutATargetTheStartDoesNothing) {
    attacker->AttackTarget.reset();
    BaseAtkComponent component;
    Init(component);
    component.StartAtk();
    EXPECT_EQ(component.GetBaseAttackStage(), BaseAttackStage::None);
    EXPECT_EQ(battle.Trace().Count(EEventType::UnitAttack), 0);
}

TEST_F(AttackTimingTest, StartRaisesRotateThenAttackWithSpeedAndSound) {
    attacker->unitData->AtkSpeed = 1500;
    BaseAtkComponent component;
    Init(component);
    component.StartAtk();
    const auto& events = battle.Trace().Events();
    // Two events in all, which also rules out anything else being raised by the start.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EEventType::UnitRotate);
    EXPECT_EQ(events[1].type, EEventType::UnitAttack);
    EXPECT_EQ(events[1].long1, 10);
    EXPECT_EQ(events[1].int1, 1500);
    EXPECT_EQ(events[1].string1, "monster_bite");
}

TEST_F(AttackTimingTest, ABossReportsItsProgressAtEveryStepOfAnAttack) {
    attacker->unitData->UnitType = UnitType::Boss;
    BaseAtkComponent component;
    Init(component);
    component.StartAtk();
    for (int i = 0; i < 3; ++i) {
        SetNow(Now() + 33);
        component.Update();
    }
    const auto progress = battle.Trace().Of(EEventType::UnitAttackProgress);
    ASSERT_EQ(progress.size(), 3u);
    // The report carries the milliseconds since the start: 3 x 33 = 99.
    EXPECT_EQ(progress[2].int1, 99);
}

TEST_F(AttackTimingTest, YawFollowsTheFlattenedDirectionToTheTarget) {
    struct Case {
        Vector3 target;
        float yaw;
    };
    // Yaw is in degrees from +z towards +x. The last two targets have no horizontal distance, one
    // at the attacker's own place and one straight above it, and must give 0.
    const Case cases[] = {
        {{0, 0, 5}, 0}, {{5, 0, 0}, 90}, {{0, 0, -5}, 180}, {{-5, 0, 0}, -90}, {{0, 0, 0}, 0}, {{0, 7, 0}, 0},
    };
    for (const Case& c : cases) {
        // The trace is shared by all the cases; without clearing it the second case would find two
        // rotate events.
        battle.Trace().Clear();
        target->unitData->Pos = c.target;
        BaseAtkComponent component;
        Init(component);
        component.StartAtk();
        const auto rotate = battle.Trace().Of(EEventType::UnitRotate);
        ASSERT_EQ(rotate.size(), 1u);
        ASSERT_TRUE(rotate[0].position.has_value());
        EXPECT_NEAR(rotate[0].position->y, c.yaw, 1e-3) << c.target.ToString();
        EXPECT_EQ(rotate[0].position->x, 0);
    }
}

TEST_F(AttackTimingTest, AFreezingAttackGoesToRecoveryWhenNoHeroFroze) {
    FrozenSkillComponent component;
    component.Init(
        attacker.get(), [this] { hits.push_back(Now()); }, [this] { ends.push_back(Now()); });
    component.StartAtk();
    StepUntilEnd(component);
    EXPECT_EQ(hits, std::vector<int32_t>{429});
    EXPECT_EQ(ends, std::vector<int32_t>{1023});
    // One report for each step up to the end: 1023 / 33 = 31.
    EXPECT_EQ(battle.Trace().Count(EEventType::UnitAttackProgress), 31);
}

// The skill swing lasts the swing plus the SkillDuration of the unit's skill
// row ConfigId x 100 + 1; it reports its progress at every step and 0 at its end.
TEST_F(AttackTimingTest, ASkillSwingAddsItsSkillDurationAndReportsItsProgress) {
    test::TableFixture tables;
    AgentSkill row;
    // ConfigId 501 gives 501 x 100 + 1 = 50101.
    row.Id = 50101;
    row.SkillDuration = 500;
    tables.agentSkill.push_back(row);
    tables.LoadIntoTableMgr();
    attacker->unitData->UnitType = UnitType::Boss;
    attacker->unitData->ConfigId = 501;
    BaseSkillComponent component;
    component.Init(
        attacker.get(), [this] { hits.push_back(Now()); }, [this] { ends.push_back(Now()); });
    component.StartAtk(); // cast at 400, end at 1000 + 500
    StepUntilEnd(component);
    EXPECT_EQ(hits, std::vector<int32_t>{429});
    EXPECT_EQ(ends, std::vector<int32_t>{1518});
    const auto progress = battle.Trace().Of(EEventType::UnitSkillProgress);
    // The end at 1500 falls on step 46 (46 x 33 = 1518), so there are 46 step reports and the
    // closing 0. The last step report is the time really elapsed, 1518, not cut back to 1500.
    ASSERT_EQ(progress.size(), 47u);
    EXPECT_EQ(progress[45].int1, 1518);
    EXPECT_EQ(progress[46].int1, 0);
    // The table manager is shared, so the rows loaded here are dropped before another test can see
    // them.
    TableMgr::ResetInstanceForTest();
}

TEST_F(AttackTimingTest, WithoutItsSkillRowASkillSwingLastsThePlainSwingAndTheFaultIsLoggedOnce) {
    engine::LogCapture log;
    attacker->unitData->ConfigId = 502;
    BaseSkillComponent component;
    component.Init(
        attacker.get(), [this] { hits.push_back(Now()); }, [this] { ends.push_back(Now()); });
    component.StartAtk();
    StepUntilEnd(component);
    // Started again but not stepped, so `ends` keeps its single entry; the second start must not
    // add another error line.
    component.StartAtk();
    EXPECT_EQ(ends, std::vector<int32_t>{1023});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "battle: no AgentSkill row 50201 for the skill swing of agent 502"),
              1);
}

} // namespace
} // namespace bb
