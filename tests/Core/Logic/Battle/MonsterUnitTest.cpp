/*
 * Runs monsters against one hero in a headless battle and checks when they strike, when they give
 * up and how they die. Each test places units by hand, advances the battle in frames of 33 ms,
 * then reads the result from the event trace, the units' state machines and their data. As walking
 * speed is zero, a distance changes only when a test moves an agent itself. Tests that need a
 * certain moment run frames until a condition holds and act from there.
 */
#include "Core/Logic/Battle/Monster/MonsterUnit.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "support/BattleTables.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace bb {
namespace {

using E = EEventType;
using M = EnemyStateType;

// Speed 0 for every unit keeps a pursuing monster in its pursue state at its starting distance,
// which the tests with a monster at 5 units rely on.
test::HeadlessBattle::Options StandStill() {
    test::HeadlessBattle::Options options;
    options.bot = test::BattleBot::Kind::Idle;
    options.movement.agentSpeed = [](const UnitData&) { return 0.0f; };
    return options;
}

// A hero that neither moves nor swings, and monsters placed by hand (agent 1
// level 1 of the small table set pays 15 kill coins).
class MonsterUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BattleTables().LoadIntoTableMgr();
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    }
    // The tables were loaded into the shared TableMgr instance, so it is reset to keep them from
    // reaching the next test.
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    // The tuning runs before the unit is added, because a monster already looks for its target on
    // creation and would miss a later change of range.
    MonsterUnit& Monster(int64_t id, Vector3 pos, const std::function<void(UnitData&)>& tune = {}) {
        auto data = test::MonsterData(id, pos);
        if (tune) {
            tune(*data);
        }
        return test::AddMonster(battle.Scene(), data);
    }
    // Moves the movement agent, not unitData->Pos. The id must belong to a unit already added,
    // since the found agent is dereferenced at once.
    void Place(int64_t id, Vector3 pos) { battle.Movement().Find(id)->pos = pos; }
    // The condition is checked before each frame, so one that already holds costs no frame. A
    // failed ASSERT_TRUE leaves only this helper; the calling test runs on.
    void FramesUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i) {
            battle.Frame();
        }
        ASSERT_TRUE(done()) << "not reached after " << max << " frames";
    }
    // long1 is the acting unit for UnitAttack but the unit hit for UnitAttacked, so hits on the
    // hero are asked for with id 1.
    std::vector<int32_t> TimesOf(E type, int64_t id) {
        std::vector<int32_t> times;
        for (const auto& e : battle.Trace().Of(type)) {
            if (e.long1 == id) {
                times.push_back(e.time);
            }
        }
        return times;
    }

    test::HeadlessBattle battle{StandStill()};
    PlayerUnit* hero = nullptr;
};

TEST_F(MonsterUnitTest, AMonsterWaitsStrikesAndWaitsAgainOnTheThirtyThreeMillisecondSteps) {
    Monster(10, {0, 0, 2}); // exactly at striking distance: 1 + 0.5 + 0.5
    // The last of the 130 ticks is at 129 * 33 = 4257, after the third hit at 4059 and before that
    // attack ends.
    battle.Frames(130);     // 4.29 s
    // Striking distance in the tick at 0; attack starts at the first tick at
    // or after 500 (528), hit at 528 + 400 (957), end at 528 + 1000 (1551),
    // next attack 500 later (2079), hit 2508, and so on.
    EXPECT_EQ(TimesOf(E::UnitAttack, 10), (std::vector<int32_t>{528, 2079, 3630}));
    std::vector<int32_t> hits;
    for (const auto& e : battle.Trace().Of(E::UnitAttacked)) {
        hits.push_back(e.time);
        EXPECT_EQ(e.int1, 5);
    }
    EXPECT_EQ(hits, (std::vector<int32_t>{957, 2508, 4059}));
    EXPECT_EQ(hero->unitData->Hp, 85);
}

TEST_F(MonsterUnitTest, WithoutAWaitTheAttackStartsOneTickAfterStrikingDistance) {
    Monster(10, {0, 0, 2}, [](UnitData& d) { d.AtkWaitTime = 0; });
    battle.Frames(3);
    EXPECT_EQ(TimesOf(E::UnitAttack, 10), (std::vector<int32_t>{33}));
}

TEST_F(MonsterUnitTest, AHitAndTheEndInOneTickLandTheHitThenWaitAgain) {
    // At 1.0 the hit is due at 528 + 1000 = 1528, the same moment as the end, so both fall in the
    // tick at 1551.
    auto& monster = Monster(10, {0, 0, 2}, [](UnitData& d) { d.AtkDamageTimePercent = 1.0f; });
    FramesUntil([&] { return hero->unitData->Hp < 100; });
    EXPECT_TRUE(monster.fsm->IsIn(M::WaitAttackState));
    EXPECT_EQ(TimesOf(E::UnitAttacked, 1).front(), 1551);
}

TEST_F(MonsterUnitTest, AMonsterBeyondItsPatrolRangeAtCreationStaysIdleForLife) {
    auto& far = Monster(10, {0, 0, 8}); // exactly at its patrol range: not found
    auto& farther = Monster(11, {0, 0, 30});
    EXPECT_TRUE(far.fsm->IsIn(M::IdleState));
    // 1.5 is inside the striking distance of 2, yet the monster stays idle: coming closer later
    // does not wake it.
    Place(11, {0, 0, 1.5f});
    battle.Frames(60);
    EXPECT_TRUE(far.fsm->IsIn(M::IdleState));
    EXPECT_TRUE(farther.fsm->IsIn(M::IdleState));
    EXPECT_EQ(hero->unitData->Hp, 100);
    // Death does not depend on having a target: an idle monster still dies and pays its coin.
    farther.BeAttacked(100, hero);
    EXPECT_TRUE(farther.fsm->IsIn(M::DeathState));
    EXPECT_EQ(battle.Trace().Count(E::CreateKillCoin), 1);
}

TEST_F(MonsterUnitTest, AHeroThatRetreatsBeyondThePatrolRangeCutsTheAttackShort) {
    auto& monster = Monster(10, {0, 0, 2});
    // Stops as the attack begins, 400 ms before its hit, so the retreat comes in time to prevent
    // the damage.
    FramesUntil([&] { return monster.fsm->IsIn(M::AttackState); });
    Place(1, {0, 0, 12}); // 10 from the monster, beyond its patrol range of 8
    battle.Frames(60);
    EXPECT_TRUE(monster.fsm->IsIn(M::IdleState));
    EXPECT_EQ(hero->unitData->Hp, 100);
    EXPECT_EQ(monster.baseAtkComponent->GetBaseAttackStage(), BaseAttackStage::None);
}

TEST_F(MonsterUnitTest, WhenTheHeroDiesMonstersGoIdleAndStayIdle) {
    auto& waiting = Monster(10, {0, 0, 2});
    auto& attacking = Monster(11, {2, 0, 0}, [](UnitData& d) { d.AtkWaitTime = 0; });
    // Both states overlap early: without a wait the one attacks at 33, while the other waits until
    // 528.
    FramesUntil([&] { return attacking.fsm->IsIn(M::AttackState) && waiting.fsm->IsIn(M::WaitAttackState); });
    // Health is set directly, without a hit, and one frame must be enough for both monsters to
    // drop the hero.
    hero->unitData->Hp = 0;
    battle.Frame();
    EXPECT_TRUE(waiting.fsm->IsIn(M::IdleState));
    EXPECT_TRUE(attacking.fsm->IsIn(M::IdleState));
    EXPECT_TRUE(waiting.AttackTarget.expired());
}

// A death: the hit, the exit of the state it was in, the two death events
// back to back, then the kill coin with the death position. The unit leaves
// the registry only at the end of the tick.
TEST_F(MonsterUnitTest, ALethalHitKillsOncePaysOnceAndIsRemovedAtTheEndOfTheTick) {
    // At 5 units the hero is inside the patrol range of 8 but beyond striking distance, so the
    // monster starts out pursuing.
    auto& monster = Monster(10, {0, 0, 5});
    ASSERT_TRUE(monster.fsm->IsIn(M::PursueState));
    battle.Trace().Clear();
    monster.BeAttacked(30, hero);
    monster.BeAttacked(30, hero); // the second hit of the same swing
    // The whole sequence is there before any frame has run, and each event appears once although
    // two hits were dealt.
    EXPECT_EQ(battle.Trace().TypesOf({E::BeforeAttacked, E::UnitAttacked, E::UnitStopMove, E::UnitDie,
                                      E::RemoveAgentView, E::CreateKillCoin}),
              (std::vector<E>{E::BeforeAttacked, E::UnitAttacked, E::UnitStopMove, E::UnitDie, E::RemoveAgentView,
                              E::CreateKillCoin}));
    const auto coin = battle.Trace().Of(E::CreateKillCoin).at(0);
    EXPECT_EQ(coin.int1, 15);
    ASSERT_TRUE(coin.position.has_value());
    EXPECT_EQ(*coin.position, Vector3(0, 0, 5));
    EXPECT_EQ(battle.Scene().killCoinManager->curAddCoin, 15);
    EXPECT_EQ(battle.Trace().Of(E::BeforeAttacked).at(0).string1, "hero_swing");
    EXPECT_TRUE(battle.Scene().GetGroup(UnitType::Enemy)->Contains(10));
    battle.Frame();
    EXPECT_FALSE(battle.Scene().GetGroup(UnitType::Enemy)->Contains(10));
}

TEST_F(MonsterUnitTest, CheckMoveAsksForTheWalkOnlyWhilePursuing) {
    auto& pursuing = Monster(10, {0, 0, 5});
    auto& idle = Monster(11, {0, 0, 30});
    battle.Trace().Clear();
    pursuing.CheckMove();
    pursuing.CheckMove();
    idle.CheckMove();
    // Through the scene only the pursuing monster answers: an unknown id and the hero add nothing,
    // so the count is two direct calls plus this one.
    battle.Scene().CheckMonsterMove(UnitType::Enemy, 10);
    battle.Scene().CheckMonsterMove(UnitType::Enemy, 999);
    battle.Scene().CheckMonsterMove(UnitType::Player, 1);
    EXPECT_EQ(battle.Trace().Count(E::PlayMoveAnim), 3);
}

TEST_F(MonsterUnitTest, AReleasedMonsterDoesNothing) {
    auto& monster = Monster(10, {0, 0, 5});
    monster.Release();
    // An update after the release has to return without touching the state machine or attack
    // component, which are both null by then.
    monster.Update();
    EXPECT_EQ(monster.fsm, nullptr);
    EXPECT_EQ(monster.baseAtkComponent, nullptr);
}

} // namespace
} // namespace bb
