#include "Core/Logic/Battle/Boss/BossUnit.h"

#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Engine/Core/Log.h"
#include "support/BattleTables.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace bb {
namespace {

using E = EEventType;
using B = BossStateType;
using F = FrozenBossStateType;

// A hero that neither moves nor swings (100 hp, patrol range 10) and bosses
// placed by hand: a 1000 ms attack with its hit at 400 ms after a 500 ms
// wait, Atk 5, 200 hp.
class BossUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BattleTables().LoadIntoTableMgr();
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    }
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    static std::shared_ptr<UnitData> Data(int64_t id, Vector3 pos, int32_t configId,
                                          const std::function<void(UnitData&)>& tune) {
        auto data = test::BossData(id, pos, configId);
        if (tune) {
            tune(*data);
        }
        return data;
    }
    BossUnit& Boss(int64_t id, Vector3 pos, const std::function<void(UnitData&)>& tune = {}) {
        return test::AddBoss(battle.Scene(), Data(id, pos, 301, tune));
    }
    FrozenBossUnit& Freezer(int64_t id, Vector3 pos, const std::function<void(UnitData&)>& tune = {}) {
        return test::AddFrozenBoss(battle.Scene(), Data(id, pos, 401, tune));
    }
    void FramesUntil(const std::function<bool()>& done, int max = 600) {
        ASSERT_TRUE(battle.FramesUntil(done, max)) << "not reached after " << max << " frames";
    }
    std::vector<int32_t> TimesOf(E type, int64_t id) {
        std::vector<int32_t> times;
        for (const auto& e : battle.Trace().Of(type)) {
            if (e.long1 == id) {
                times.push_back(e.time);
            }
        }
        return times;
    }

    static int ErrorsWith(const engine::LogCapture& log, std::string_view fragment) {
        int n = 0;
        for (const auto& line : log.Lines()) {
            n += line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    test::HeadlessBattle battle{test::HeadlessBattle::StandStill()};
    PlayerUnit* hero = nullptr;
};

TEST_F(BossUnitTest, AMeleeBossWaitsStrikesAndReportsItsProgressAtEveryAttackStep) {
    Boss(20, {0, 0, 2});
    battle.Frames(70); // 2.3 s
    // Striking distance at 0; the attack starts at the first tick at or after
    // 500 (528), hits at 928 (957), ends at 1528 (1551); the next at 2079.
    EXPECT_EQ(TimesOf(E::UnitAttack, 20), (std::vector<int32_t>{528, 2079}));
    EXPECT_EQ(TimesOf(E::UnitAttacked, 1), (std::vector<int32_t>{957}));
    EXPECT_EQ(hero->unitData->Hp, 95);
    // From the first attack step on, with the ms since the attack began.
    const std::vector<int32_t> progress = TimesOf(E::UnitAttackProgress, 20);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 561);
    EXPECT_EQ(battle.Trace().Of(E::UnitAttackProgress).at(0).int1, 33);
    EXPECT_EQ(TimesOf(E::PlayAtkEffect, 20).front(), 858); // the effect at 300, strictly after
}

// The boss gives an attack up by the hero's patrol range (10), not its own
// (15); a monster and a freezing boss at the same place keep attacking.
TEST_F(BossUnitTest, OnlyTheBossGivesUpByTheHerosPatrolRange) {
    const auto farReach = [](UnitData& d) {
        d.PatrolRange = 15;
        d.AttackRange = 11;
    };
    Boss(20, {0, 0, 12}, farReach);
    battle.Frames(150);
    EXPECT_EQ(hero->unitData->Hp, 100);
    EXPECT_GE(TimesOf(E::UnitAttack, 20).size(), 2u); // it starts again and again, and gives up each time
    EXPECT_TRUE(TimesOf(E::UnitAttackProgress, 20).empty());

    // The same distance against a monster, then a freezing boss.
    battle.StartEmpty();
    hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    auto monster = test::MonsterData(30, {0, 0, 12});
    farReach(*monster);
    test::AddMonster(battle.Scene(), monster);
    battle.Frames(60);
    EXPECT_LT(hero->unitData->Hp, 100);

    battle.StartEmpty();
    hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    Freezer(40, {0, 0, 12}, farReach);
    battle.Frames(60);
    EXPECT_EQ(battle.Trace().Count(E::UnitFreeze), 1);
}

TEST_F(BossUnitTest, ARockLandsAfterItsFlightOnTheTargetOfThatMoment) {
    hero->unitData->PatrolRange = 30;
    Boss(20, {0, 0, 20}, [](UnitData& d) {
        d.AttackType = AttackType::ProjectileAtk;
        d.AttackRange = 20;
        d.PatrolRange = 25;
    });
    FramesUntil([&] { return hero->unitData->Hp < 100; }, 200);
    const auto rock = battle.Trace().Of(E::ProjectileRock); // the second attack has thrown too by now
    ASSERT_EQ(rock.size(), 2u);
    EXPECT_EQ(rock[0].time, 957); // the hit moment throws
    EXPECT_EQ(rock[0].long1, 20);
    EXPECT_EQ(*rock[0].position, Vector3(0, 0, 0));
    // 20 units at 10 a second: the first frame at or after 957 + 2000.
    EXPECT_EQ(TimesOf(E::UnitAttacked, 1), (std::vector<int32_t>{2970}));
    EXPECT_EQ(hero->unitData->Hp, 95);
}

TEST_F(BossUnitTest, ARockStillLandsWhenItsThrowerDiedMeanwhile) {
    hero->unitData->PatrolRange = 30;
    auto& boss = Boss(20, {0, 0, 20}, [](UnitData& d) {
        d.AttackType = AttackType::ProjectileAtk;
        d.AttackRange = 20;
        d.PatrolRange = 25;
    });
    FramesUntil([&] { return battle.Trace().Count(E::ProjectileRock) == 1; });
    boss.BeAttacked(1000, hero);
    battle.Frame();
    EXPECT_TRUE(battle.Scene().GetAllBoss()->Empty()); // removed at the end of that tick
    FramesUntil([&] { return hero->unitData->Hp < 100; }, 100);
    EXPECT_EQ(hero->unitData->Hp, 95);
}

// Once the battle it was thrown in is settled or left, a rock in flight
// lands on nothing: no hit, no sound, no death report.
TEST_F(BossUnitTest, ARockWhoseBattleIsOverDoesNothing) {
    for (const bool leave : {false, true}) {
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
        hero->unitData->PatrolRange = 30;
        hero->unitData->Hp = 5; // the rock would kill
        Boss(20, {0, 0, 20}, [](UnitData& d) {
            d.AttackType = AttackType::ProjectileAtk;
            d.AttackRange = 20;
            d.PatrolRange = 25;
        });
        FramesUntil([&] { return battle.Trace().Count(E::ProjectileRock) == 1; });
        const std::shared_ptr<UnitData> heroData = hero->unitData; // leaving frees the hero
        if (leave) {
            battle.Scene().Release();
        } else {
            EventMgr::Instance().Dispatch(EEventType::Settlement, true);
        }
        battle.Trace().Clear();
        battle.Frames(100);
        EXPECT_EQ(heroData->Hp, 5) << (leave ? "left" : "settled");
        EXPECT_EQ(battle.Trace().Count(E::BeforeAttacked), 0);
        EXPECT_EQ(battle.Trace().Count(E::PlayerDie), 0);
    }
}

TEST_F(BossUnitTest, ARemoteBossGoesThroughItsAttacksButDealsNothing) {
    Boss(20, {0, 0, 2}, [](UnitData& d) { d.AttackType = AttackType::RemoteAtk; });
    battle.Frames(100);
    EXPECT_EQ(TimesOf(E::UnitAttack, 20).size(), 2u);
    EXPECT_FALSE(TimesOf(E::UnitAttackProgress, 20).empty());
    EXPECT_EQ(TimesOf(E::PlayAtkEffect, 20).size(), 2u);
    EXPECT_EQ(battle.Trace().Count(E::UnitAttacked), 0);
    EXPECT_EQ(hero->unitData->Hp, 100);
}

// The lethal hit: the boss hides the defence hint first; the freezing boss
// does not. Then the exit of the state, the death events and one kill coin.
TEST_F(BossUnitTest, ALethalHitOnABossHidesTheDefenceHintBeforeItsDeath) {
    auto& boss = Boss(20, {0, 0, 5});
    auto& freezer = Freezer(21, {0, 0, 6});
    ASSERT_TRUE(boss.fsm->IsIn(B::PursueState));
    const std::vector<E> order{E::BeforeAttacked, E::UnitAttacked,    E::HideDefBtnTips, E::UnitStopMove,
                               E::UnitDie,        E::RemoveAgentView, E::CreateKillCoin};
    battle.Trace().Clear();
    boss.BeAttacked(300, hero);
    boss.BeAttacked(300, hero);
    EXPECT_EQ(battle.Trace().TypesOf({E::BeforeAttacked, E::UnitAttacked, E::HideDefBtnTips, E::UnitStopMove,
                                      E::UnitDie, E::RemoveAgentView, E::CreateKillCoin}),
              order);
    EXPECT_TRUE(boss.fsm->IsIn(B::DeathState));
    battle.Trace().Clear();
    freezer.BeAttacked(300, hero);
    EXPECT_EQ(battle.Trace().TypesOf({E::BeforeAttacked, E::UnitAttacked, E::HideDefBtnTips, E::UnitStopMove,
                                      E::UnitDie, E::RemoveAgentView, E::CreateKillCoin}),
              (std::vector<E>{E::BeforeAttacked, E::UnitAttacked, E::UnitStopMove, E::UnitDie, E::RemoveAgentView,
                              E::CreateKillCoin}));
    battle.Frame();
    EXPECT_TRUE(battle.Scene().GetAllBoss()->Empty());
}

// Bad data never stops the tick: an AtkType outside 1 to 4 is logged once and
// strikes in melee; a skill attack without a runner is logged once and the
// boss stands in its attack state.
TEST_F(BossUnitTest, ABossWithABadAttackTypeIsLoggedOnceAndTheBattleGoesOn) {
    struct Case {
        int32_t atkType;
        const char* logged;
        bool strikes;
    };
    const Case cases[] = {
        {0, "The value is not within the expected range.", true},
        {5, "The value is not within the expected range.", true},
        {4, "no skill runner", false},
    };
    for (const Case& c : cases) {
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
        engine::LogCapture log;
        auto& boss = Boss(20, {0, 0, 2}, [&](UnitData& d) { d.AttackType = static_cast<AttackType>(c.atkType); });
        battle.Frames(120);
        EXPECT_EQ(LogicTimeHelper::GetTimeNowMillis(), 120 * 33);
        EXPECT_EQ(ErrorsWith(log, c.logged), 1) << c.atkType;
        EXPECT_EQ(hero->unitData->Hp < 100, c.strikes) << c.atkType;
        if (!c.strikes) {
            EXPECT_TRUE(boss.fsm->IsIn(B::AttackState));
        }
    }
}

TEST_F(BossUnitTest, AFreezingBossHoldsItsAttackWhileTheHeroIsFrozen) {
    auto& freezer = Freezer(40, {0, 0, 2});
    FramesUntil([&] { return battle.Trace().Count(E::UnitFreeze) == 1; });
    const int32_t frozenAt = battle.Trace().Of(E::UnitFreeze).at(0).time;
    EXPECT_EQ(frozenAt, 957); // the freeze moment of the attack that started at 528
    EXPECT_EQ(battle.Trace().Of(E::BeforeAttacked).at(0).string1, "monster_bite"); // the freezer's own sound
    auto* freeze = dynamic_cast<PlayerFreezeState*>(hero->fsm->CurrentState());
    ASSERT_NE(freeze, nullptr);
    for (int tap = 0; tap < 8; ++tap) {
        freeze->OnClick();
    }
    FramesUntil([&] { return battle.Trace().Count(E::UnUnitFreeze) == 1; }, 200);
    const int32_t thawedAt = battle.Trace().Of(E::UnUnitFreeze).at(0).time;
    EXPECT_EQ(thawedAt, frozenAt + 2013); // 4000 less 8 taps of 250: the first tick at or after 2000
    // Progress at every step of the hold; the hero steps first, so the attack
    // (long past its own end) ends in the tick of the thaw.
    const std::vector<int32_t> progress = TimesOf(E::UnitAttackProgress, 40);
    EXPECT_EQ(progress.front(), 561);
    EXPECT_EQ(progress.back(), thawedAt);
    EXPECT_EQ(progress.size(), static_cast<std::size_t>((thawedAt - 561) / 33 + 1));
    EXPECT_TRUE(freezer.fsm->IsIn(F::WaitAttackState));
    EXPECT_LT(hero->unitData->Hp, 100); // the freeze's own damage ticks
}

// Two freezers in one wave freeze the hero in turn: the freeze keeps both
// attacks and its end releases both, so each freezer goes on attacking.
TEST_F(BossUnitTest, TwoFreezingBossesBothGoOnAttacking) {
    hero->unitData->Hp = hero->unitData->MaxHP = 100000;
    auto& first = Freezer(40, {0, 0, 2});
    auto& second = Freezer(41, {0, 0, -2}, [](UnitData& d) { d.AtkWaitTime += 700; });
    battle.Frames(30 * 30);
    const std::size_t firstAttacks = TimesOf(E::UnitAttack, 40).size();
    const std::size_t secondAttacks = TimesOf(E::UnitAttack, 41).size();
    EXPECT_GE(firstAttacks, 5u);
    EXPECT_GE(secondAttacks, 5u);
    EXPECT_LE(firstAttacks > secondAttacks ? firstAttacks - secondAttacks : secondAttacks - firstAttacks, 1u);
    EXPECT_GE(static_cast<std::size_t>(battle.Trace().Count(E::UnitFreeze)), firstAttacks);
    for (FrozenBossUnit* freezer : {&first, &second}) {
        EXPECT_TRUE(freezer->frozenSkillComponent->BaseSkillStage != SkillAttackStage::SkillRelease ||
                    hero->fsm->IsIn(PlayerStateType::FreezeState))
            << "a freezer holds only while the hero is frozen";
    }
}

TEST_F(BossUnitTest, AFreezingBossAgainstADefendingHeroIsBlockedAndEndsOnTime) {
    auto& freezer = Freezer(40, {0, 0, 2});
    hero->defenceStateTyp = DefenceStateTyp::Defence;
    FramesUntil([&] { return battle.Trace().Count(E::UnitBlockAttack) == 1; });
    EXPECT_EQ(battle.Trace().TypesOf({E::BeforeAttacked, E::UnitBlockAttack}),
              (std::vector<E>{E::BeforeAttacked, E::UnitBlockAttack}));
    EXPECT_EQ(battle.Trace().Of(E::UnitBlockAttack).at(0).string1, "brawler_attack");
    EXPECT_EQ(battle.Trace().Count(E::UnitFreeze), 0);
    FramesUntil([&] { return freezer.fsm->IsIn(F::WaitAttackState); });
    EXPECT_EQ(TimesOf(E::UnitAttackProgress, 40).back(), 1551); // the attack's own end
    EXPECT_EQ(hero->unitData->Hp, 100);
}

TEST_F(BossUnitTest, TheBossKindsAskForTheWalkAgainOnlyWhilePursuing) {
    Boss(20, {0, 0, 5});
    Freezer(21, {0, 0, 6});
    Boss(22, {0, 0, 40}); // beyond its patrol range: idle
    battle.Trace().Clear();
    for (const int64_t id : {20, 21, 22, 999}) {
        battle.Scene().CheckMonsterMove(UnitType::Boss, id);
    }
    battle.Scene().CheckMonsterMove(UnitType::Enemy, 20);
    EXPECT_EQ(battle.Trace().Count(E::PlayMoveAnim), 2);
}

TEST_F(BossUnitTest, AReleasedBossDoesNothingAndLeavesTheFrozenHeroWithoutItsComponent) {
    Freezer(40, {0, 0, 2});
    const std::shared_ptr<UnitBase> kept = *battle.Scene().GetAllBoss()->Find(40);
    auto& freezer = dynamic_cast<FrozenBossUnit&>(*kept);
    FramesUntil([&] { return battle.Trace().Count(E::UnitFreeze) == 1; });
    freezer.BeAttacked(1000, hero);
    battle.Frame();
    EXPECT_EQ(freezer.frozenSkillComponent, nullptr);
    EXPECT_EQ(freezer.fsm, nullptr);
    freezer.Update();
    battle.Frames(150); // the freeze runs out without the freezing boss
    EXPECT_FALSE(hero->fsm->IsIn(PlayerStateType::FreezeState));
}

} // namespace
} // namespace bb
