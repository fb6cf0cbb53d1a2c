#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace bb {
namespace {

using E = EEventType;
using S = PlayerStateType;

constexpr Vector3 kStartSpot{5, 0, 90};

test::HeadlessBattle::Options FastWalk() {
    test::HeadlessBattle::Options options;
    options.bot = test::BattleBot::Kind::Idle;
    options.movement.agentSpeed = [](const UnitData& d) { return d.UnitType == UnitType::Player ? 30.0f : 0.0f; };
    return options;
}

// The hero against a skill boss that stands still at (5, 0, 96), within the
// hero's patrol range of the start spot; the hero was out of the boss's
// patrol range when it was made, so it idles for good. The test plays the
// joystick.
class JoystickPhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle.StartEmpty();
        BattleLevelManager::SetInstance(std::make_shared<BattleLevelManager>());
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    }
    SkillBossUnit& SkillBoss(int32_t configId = 501, Vector3 pos = {5, 0, 96}) {
        return test::AddSkillBoss(battle.Scene(), test::BossData(60, pos, configId));
    }
    bool In(S state) const { return hero->fsm != nullptr && hero->fsm->IsIn(state); }
    void FramesUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i) {
            battle.Frame();
        }
        ASSERT_TRUE(done()) << "not reached after " << max << " frames";
    }
    // Walked to the start spot and under joystick control.
    void IntoThePhase() {
        boss = &SkillBoss();
        FramesUntil([&] { return In(S::PlayerControlMove); });
    }
    void Stick(Vector2 direction) { InputCommandSystem::Move(direction); }
    float DistanceToBoss() const { return Vector3::Distance(hero->unitData->Pos, boss->unitData->Pos); }

    test::HeadlessBattle battle{FastWalk()};
    PlayerUnit* hero = nullptr;
    SkillBossUnit* boss = nullptr;
};

TEST_F(JoystickPhaseTest, ASkillBossSendsTheHeroToTheStartSpotOnceAndInputWaitsForTheArrival) {
    boss = &SkillBoss();
    battle.Frame();
    EXPECT_TRUE(InputCommandSystem::isMove);
    EXPECT_FALSE(InputCommandSystem::isArrived);
    EXPECT_TRUE(In(S::MoveState));
    Stick({0, 100});
    battle.Frames(3);
    EXPECT_EQ(hero->moveDirection, Vector2::zero()); // nothing reaches the walking hero
    FramesUntil([&] { return InputCommandSystem::isArrived; });
    EXPECT_LT(Vector3::Distance(hero->unitData->Pos, kStartSpot), 1.1f);
    EXPECT_EQ(battle.Trace().Count(E::PlayerBeginPursue), 1);
    FramesUntil([&] { return In(S::PlayerControlMove); });
    EXPECT_EQ(hero->skillBossUnit.lock().get(), boss);
    EXPECT_EQ(battle.Trace().TypesOf({E::PlayerBeginControlMove, E::CloseBattleBtn}),
              (std::vector<E>{E::PlayerBeginControlMove, E::CloseBattleBtn}));
    EXPECT_FALSE(battle.Settled());
}

TEST_F(JoystickPhaseTest, OnlyASkillBossAboveConfigurationFiveHundredStartsThePhase) {
    SkillBoss(500);
    test::AddDummy(battle.Scene(), test::BossData(61, {5, 0, 96}, 501)); // a boss, but not a skill boss
    battle.Frames(3);
    EXPECT_FALSE(InputCommandSystem::isMove);
    EXPECT_FALSE(In(S::MoveState));
}

TEST_F(JoystickPhaseTest, TheJoystickSteersAndTheFirstMoveClosesThePromptOnce) {
    IntoThePhase();
    battle.Trace().Clear();
    Stick({0, 100});
    battle.Frames(5);
    Stick({0, 0});
    battle.Frames(2);
    Stick({100, 0});
    battle.Frames(2);
    EXPECT_EQ(battle.Trace().Count(E::CloseJoystickPrompt), 1);
    EXPECT_FALSE(BattleLevelManager::Instance()->IsFirstMove);
    // Each animation event once per change. A tick steps with the direction
    // the last input step handed over, so the first tick after the handover
    // still sees the released stick.
    EXPECT_EQ(battle.Trace().TypesOf({E::PlayMoveAnim, E::UnitIdle}),
              (std::vector<E>{E::UnitIdle, E::PlayMoveAnim, E::UnitIdle, E::PlayMoveAnim}));
    // One PlayerControlMoving per tick, also with the stick released.
    const auto moving = battle.Trace().Of(E::PlayerControlMoving);
    ASSERT_EQ(moving.size(), 9u);
    EXPECT_EQ(moving[0].float2, 0.0f);
    EXPECT_EQ(moving[1].float2, 100.0f);
    EXPECT_EQ(moving[6].float2, 0.0f);
    EXPECT_EQ(moving[8].float1, 100.0f);
    EXPECT_GT(hero->unitData->Pos.z, kStartSpot.z + 0.5f); // the controller moved the hero
}

TEST_F(JoystickPhaseTest, LettingGoWithinAttackRangeSwingsAndOutsideItOnlyIdles) {
    IntoThePhase();
    hero->unitData->Pos = {5, 0, 96 - 1.5f};
    battle.Movement().Find(1)->pos = hero->unitData->Pos;
    battle.Frames(3);
    EXPECT_TRUE(In(S::PlayerControlMove)); // 0.5 beyond the attack range: no body widths count here
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 0);
    battle.Movement().Find(1)->pos = {5, 0, 96 - 0.9f};
    FramesUntil([&] { return boss->unitData->Hp < 200; });
    EXPECT_EQ(boss->unitData->Hp, 190);
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 1);
    FramesUntil([&] { return battle.Trace().Count(E::UnitAttack) == 2; }); // swing after swing
}

// Swings that run to their end, one after another, each show their effect:
// the plain slash for the first swings, the sword skill's once it is due.
TEST_F(JoystickPhaseTest, EverySwingWithTheStickReleasedShowsItsEffect) {
    struct SwordSkill {
        SwordSkill() { SwordGrowthManager::Instance().curSkillId = 2; }
        ~SwordSkill() { SwordGrowthManager::ResetInstanceForTest(); }
    } skill;
    IntoThePhase();
    battle.Movement().Find(1)->pos = {5, 0, 95.5f};
    battle.Trace().Clear();
    auto heroCount = [&](E type) {
        int n = 0;
        for (const auto& e : battle.Trace().Of(type)) {
            n += e.long1 == 1 ? 1 : 0;
        }
        return n;
    };
    FramesUntil([&] { return heroCount(E::UnitAttack) == 7; }, 1200);
    // The seventh swing has only just begun: six effects, the last of them
    // the sword skill's.
    EXPECT_EQ(heroCount(E::PlayAtkEffect) + heroCount(E::PlayerSkillAttackEffect), 6);
    EXPECT_GE(heroCount(E::PlayerSkillAttackEffect), 1);
}

TEST_F(JoystickPhaseTest, MovingTheStickCutsTheSwingShort) {
    IntoThePhase();
    battle.Movement().Find(1)->pos = {5, 0, 95.5f};
    FramesUntil([&] { return In(S::PlayerControlAtk); });
    Stick({0, -1});
    battle.Frames(30);
    EXPECT_EQ(boss->unitData->Hp, 200);
    EXPECT_TRUE(In(S::PlayerControlMove));
}

// With the skill boss gone the hero's target is that boss, so pursue is
// refused; the hero drops it and its own search goes on with the others.
TEST_F(JoystickPhaseTest, WhenTheSkillBossIsGoneTheHeroFightsOnAgainstTheRest) {
    IntoThePhase();
    auto& monster = test::AddDummy(battle.Scene(), test::MonsterData(70, {5, 0, 93}));
    battle.Trace().Clear();
    battle.Scene().RemoveBoss(60);
    battle.Frame();
    EXPECT_EQ(battle.Trace().Count(E::OpenBattleBtn), 1);
    EXPECT_FALSE(In(S::PlayerControlMove));
    FramesUntil([&] { return In(S::PursueState) || In(S::ReadyAttack); });
    EXPECT_EQ(hero->Target().get(), &monster);
    battle.Frames(5);
    EXPECT_EQ(battle.Trace().Count(E::OpenBattleBtn), 1);
}

// A skill boss alone starts the walk to the start spot only when there is a
// hero to send and a boss group to find it in.
TEST_F(JoystickPhaseTest, WithoutAHeroOrABossGroupASkillBossStartsNoWalk) {
    const std::vector<std::pair<const char*, std::function<void(BattleScene&)>>> without = {
        {"hero", [](BattleScene& scene) { scene.GetGroup(UnitType::Player)->Clear(); }},
        {"boss group", [](BattleScene& scene) { scene.allUnits.Remove(static_cast<int32_t>(UnitType::Boss)); }},
    };
    for (const auto& [missing, take] : without) {
        SetUp();
        SkillBoss();
        take(battle.Scene());
        InputCommandSystem::Update();
        EXPECT_FALSE(InputCommandSystem::isMove) << missing;
        EXPECT_EQ(battle.Trace().Count(E::PlayerBeginPursue), 0) << missing;
    }
}

// Release empties the input slot of the step driver: its ticks no longer
// start the phase, until the system is set up again.
TEST_F(JoystickPhaseTest, ReleaseTakesTheInputStepOffTheStepDriver) {
    SkillBoss();
    InputCommandSystem::Release();
    LogicTickMgr::Instance().Tick();
    EXPECT_FALSE(InputCommandSystem::isMove);
    InputCommandSystem::Init();
    LogicTickMgr::Instance().Tick();
    EXPECT_TRUE(InputCommandSystem::isMove) << "the same tick, with the step in its slot";
}

} // namespace
} // namespace bb
