/*
 * Puts one hero into a headless battle and checks it from outside: the state it is in, the events
 * it raised and the hit points left. Input goes in through the event bus or by direct calls, time
 * moves when a test runs frames, and results are read from the unit records and the battle's
 * trace. A typical test brings the hero to the ready state, acts, runs frames until some state is
 * reached and then reads the trace. The trace already holds what happened during SetUp, so a test
 * clears it when earlier events would spoil a count or an order.
 */
#include "Core/Logic/Battle/Player/PlayerUnit.h"

#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "support/BattleProgress.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace bb {
namespace {

using E = EEventType;
using S = PlayerStateType;

// The bot is idle so that the tests' own presses are the sole input. The fixed agent speed ignores
// the unit's record, which keeps walking times the same whatever the data says.
test::HeadlessBattle::Options IdleBot() {
    test::HeadlessBattle::Options options;
    options.bot = test::BattleBot::Kind::Idle;
    options.movement.agentSpeed = [](const UnitData&) { return 6.0f; };
    return options;
}

// The hero at the origin against stand-in enemies that neither move nor
// strike; the test presses the buttons itself.
class PlayerUnitTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to start each case with a new battle. The battle
    // has to be started first, because the hero is added to its scene.
    void SetUp() override {
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    }

    test::DummyUnit& Enemy(int64_t id, Vector3 pos) {
        return test::AddDummy(battle.Scene(), test::MonsterData(id, pos));
    }
    // Without a state machine the answer is false, so a wait for !In(...) also ends when the hero
    // has none.
    bool In(S state) const { return hero->fsm != nullptr && hero->fsm->IsIn(state); }
    // The condition is tested before each frame, so no frame runs if it already holds, and once
    // more after the loop; it must therefore have no side effects. A failed ASSERT here leaves
    // this helper only, and the calling test carries on. At 33 ms a frame, the default limit is
    // about 20 seconds of battle time.
    void FramesUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i) {
            battle.Frame();
        }
        ASSERT_TRUE(done()) << "not reached after " << max << " frames";
    }
    // The enemy gets id 50, which tests later use to remove it. An enemy beyond striking distance
    // makes the hero walk first, so afterwards the hero need not be at the origin: against {3, 0,
    // 0} it stops about 2 short, near {1, 0, 0}.
    void ReadyAgainst(Vector3 pos) {
        target = &Enemy(50, pos);
        FramesUntil([&] { return In(S::ReadyAttack); });
    }
    // Handlers run inside the call, so a test can check the new state right after a press without
    // running a frame.
    static void Press(E type) { EventMgr::Instance().Dispatch(type); }
    // Battle time, which advances with the frames, so durations measured with it do not depend on
    // the speed of the machine.
    static int32_t Now() { return LogicTimeHelper::GetTimeNowMillis(); }

    test::HeadlessBattle battle{IdleBot()};
    // The fixture does not own these units. After a repeated SetUp, target still refers to the
    // previous battle until a test assigns it again.
    PlayerUnit* hero = nullptr;
    test::DummyUnit* target = nullptr;
};

TEST_F(PlayerUnitTest, TheFirstIdleIsAnnouncedBeforeTheHerosView) {
    // No frame is needed: adding the hero in SetUp has already raised both events. TypesOf keeps
    // the listed types and gives them in the order they were raised.
    const auto types = battle.Trace().TypesOf({E::UnitIdle, E::AddAgentView});
    EXPECT_EQ(types, (std::vector<E>{E::UnitIdle, E::AddAgentView}));
    EXPECT_EQ(hero->unitData->AttackType, AttackType::MeleeAtk);
    EXPECT_EQ(battle.Scene().playerUnitId, 1);
}

TEST_F(PlayerUnitTest, TheHeroPursuesAnEnemyInRangeAndWaitsAtStrikingDistance) {
    // Drops the idle event raised during SetUp, which would otherwise stand in front of
    // PlayerBeginPursue.
    battle.Trace().Clear();
    ReadyAgainst({5, 0, 0});
    const auto types = battle.Trace().TypesOf(
        {E::PlayerBeginPursue, E::CameraSwitch, E::PlayerEndPursue, E::UnitIdle, E::UnitUpdateMoveTarget});
    // How often the move target is updated depends on the walk, so just the first event and the
    // last three are pinned. The size check also protects the end() - 3 below.
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(types.front(), E::PlayerBeginPursue);
    EXPECT_EQ((std::vector<E>(types.end() - 3, types.end())),
              (std::vector<E>{E::CameraSwitch, E::PlayerEndPursue, E::UnitIdle}));
    EXPECT_TRUE(battle.Trace().Of(E::CameraSwitch).back().bool1);
    // 2.0 is the striking distance of this pair; the small margin allows for float rounding.
    EXPECT_LE(Vector3::Distance(hero->unitData->Pos, target->unitData->Pos), 2.0f + 1e-4f);
}

TEST_F(PlayerUnitTest, TheHeroGivesUpAPursuitBeyondItsPatrolRange) {
    target = &Enemy(50, {9, 0, 0});
    FramesUntil([&] { return In(S::PursueState); });
    // Writing the position moves the enemy at once, from 9 to 30 away. A single frame must be
    // enough for the hero to notice.
    target->unitData->Pos = {30, 0, 0};
    battle.Frame();
    EXPECT_TRUE(In(S::IdleState));
    EXPECT_TRUE(hero->AttackTarget.expired());
}

// A target can leave the battle while the hero walks to it (removed by its
// own death or by a skill): the pursuit turns to the next enemy in range, or
// the hero stands idle and looks out for one.
TEST_F(PlayerUnitTest, APursuedTargetThatLeftTheBattleIsReplaced) {
    for (const bool another : {true, false}) {
        SetUp();
        target = &Enemy(50, {9, 0, 0});
        FramesUntil([&] { return In(S::PursueState); });
        // Added after the pursuit of 50 has begun, so that it cannot be picked as the first
        // target. At distance 7 it lies outside striking distance, and the hero has to walk again.
        test::DummyUnit* next = another ? &Enemy(51, {0, 0, -7}) : nullptr;
        battle.Scene().RemoveMonster(50);
        battle.Frame();
        // One frame after the removal two outcomes are accepted: the old target is gone, or the
        // replacement has already been chosen. The second frame must settle it.
        ASSERT_TRUE(hero->AttackTarget.expired() || hero->Target().get() == next) << another;
        battle.Frame();
        if (another) {
            EXPECT_EQ(hero->Target().get(), next);
            FramesUntil([&] { return In(S::ReadyAttack); });
            EXPECT_LE(Vector3::Distance(hero->unitData->Pos, next->unitData->Pos), 2.0f + 1e-4f);
        } else {
            EXPECT_TRUE(In(S::IdleState));
            EXPECT_TRUE(hero->AttackTarget.expired());
            // Shows that the idle hero is still searching: an enemy that turns up later is pursued
            // like the first one.
            auto& late = Enemy(52, {4, 0, 0});
            FramesUntil([&] { return In(S::ReadyAttack); });
            EXPECT_EQ(hero->Target().get(), &late);
        }
    }
}

// Defence pressed on the way is kept for the arrival: held, the hero takes
// the stance there instead of waiting to swing; let go, it waits to swing.
TEST_F(PlayerUnitTest, ADefencePressedDuringAPursuitIsTakenOnArrival) {
    for (const bool held : {true, false}) {
        SetUp();
        target = &Enemy(50, {9, 0, 0});
        FramesUntil([&] { return In(S::PursueState); });
        // Clears the approach so far, so that the counts below belong to this press alone.
        battle.Trace().Clear();
        Press(E::PointerDownDefence);
        EXPECT_EQ(battle.Trace().Count(E::DefCountDown), 1) << held;
        EXPECT_TRUE(In(S::PursueState)) << "the pursuit goes on";
        if (!held) {
            Press(E::PointerUPDefence);
        }
        // Waits for the end of the pursuit rather than for a certain state, because the two cases
        // end in different ones.
        FramesUntil([&] { return !In(S::PursueState); });
        EXPECT_EQ(In(S::DefenceState), held);
        EXPECT_EQ(In(S::ReadyAttack), !held);
        EXPECT_EQ(battle.Trace().Count(E::UnitDefence), held ? 1 : 0);
        EXPECT_FALSE(hero->attackToDefence) << "the request was used up or withdrawn";
    }
}

// A swing whose target leaves the battle before the hit goes on against the
// next enemy in range, which takes the hit.
TEST_F(PlayerUnitTest, ASwingWhoseTargetLeavesHitsTheNextEnemyInRange) {
    ReadyAgainst({3, 0, 0});
    // The hero stands near {1, 0, 0}, so this enemy is roughly 2.7 away, beyond striking distance
    // but in search range. The swing carries over to it without a new approach.
    auto& next = Enemy(51, {0, 0, -2.5f});
    Press(E::InputAttack);
    // One frame puts the removal inside the swing but well before the hit at 400 ms.
    battle.Frame();
    battle.Scene().RemoveMonster(50);
    FramesUntil([&] { return !In(S::AttackState); });
    EXPECT_EQ(hero->Target().get(), &next);
    // A dummy monster starts with 30 hit points and the hero's attack takes 10.
    EXPECT_EQ(next.unitData->Hp, 30 - 10);
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 1) << "one swing, carried over";
}

// A target that gets beyond the patrol range during the swing is given up:
// the hero stands idle and the hit never comes.
TEST_F(PlayerUnitTest, ASwingAtATargetBeyondThePatrolRangeEndsInIdle) {
    ReadyAgainst({3, 0, 0});
    Press(E::InputAttack);
    battle.Frame();
    target->unitData->Pos = {30, 0, 0};
    battle.Frame();
    EXPECT_TRUE(In(S::IdleState));
    // 40 frames are about 1320 ms, longer than a full swing of 1000 ms, so a late hit would show.
    battle.Frames(40);
    EXPECT_EQ(target->unitData->Hp, 30);
}

// The freeze's own damage can kill: the battle is lost, the hero dies, but
// no one is named as its killer (no PlayerDie report).
TEST_F(PlayerUnitTest, ALethalFreezeTickKillsWithoutAKiller) {
    ReadyAgainst({3, 0, 0});
    const std::shared_ptr<UnitData> record = hero->unitData; // the hero leaves the battle with its death
    // Each freeze tick takes 2, so the first one is lethal. The limit of 60 frames, about 2 s,
    // ends before the freeze would run out by itself.
    record->Hp = 2;
    ASSERT_TRUE(hero->OnFrozen());
    FramesUntil([&] { return battle.Settled(); }, 60);
    EXPECT_FALSE(battle.Won());
    EXPECT_EQ(battle.Trace().Count(E::PlayerDie), 0);
    EXPECT_EQ(battle.Trace().Count(E::UnitDie), 1);
    EXPECT_LE(record->Hp, 0);
}

TEST_F(PlayerUnitTest, OneSwingPerPressAndPressesDuringASwingAreNotHeard) {
    ReadyAgainst({3, 0, 0});
    Press(E::InputAttack);
    ASSERT_TRUE(In(S::AttackState));
    // These presses come about 33, 66 and 99 ms into the swing. If they were queued instead of
    // dropped, a second UnitAttack would follow and the counts below would be higher.
    for (int i = 0; i < 3; ++i) {
        battle.Frame();
        Press(E::InputAttack);
    }
    FramesUntil([&] { return In(S::ReadyAttack); });
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 1);
    EXPECT_EQ(target->unitData->Hp, 20);
    Press(E::InputAttack);
    EXPECT_TRUE(In(S::AttackState));
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 2);
}

TEST_F(PlayerUnitTest, APressOutOfStrikingDistanceIsIgnored) {
    ReadyAgainst({3, 0, 0});
    // From about {1, 0, 0} this is some 3.35 away, more than the striking distance of 2. The press
    // does not start a swing, and the walk begins with the next frame, not with the press.
    target->unitData->Pos = {2.5f, 0, 3}; // moved away, still within the patrol range
    Press(E::InputAttack);
    EXPECT_TRUE(In(S::ReadyAttack));
    battle.Frame();
    EXPECT_TRUE(In(S::PursueState));
}

TEST_F(PlayerUnitTest, DefenceBlocksHitsAndFreezesWhileHeldAndEveryPressIsCounted) {
    ReadyAgainst({3, 0, 0});
    Press(E::PointerDownDefence);
    ASSERT_TRUE(In(S::DefenceState));
    EXPECT_EQ(hero->defenceStateTyp, DefenceStateTyp::Defence);
    // Both ways of being hurt are tried during the stance. Each raises its own UnitBlockAttack,
    // hence two blocks, and OnFrozen reports false because no freeze started.
    hero->BeAttacked(40, target);
    EXPECT_FALSE(hero->OnFrozen());
    EXPECT_EQ(hero->unitData->Hp, 100);
    const auto blocks = battle.Trace().Of(E::UnitBlockAttack);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].string1, "brawler_attack");
    EXPECT_EQ(blocks[0].long1, 1);
    // BeforeAttacked is raised even for a blocked hit and carries the attacker's sound. at(0)
    // throws if the event is missing, where [0] would be undefined.
    EXPECT_EQ(battle.Trace().Of(E::BeforeAttacked).at(0).string1, "monster_bite");
    Press(E::PointerUPDefence);
    EXPECT_TRUE(In(S::ReadyAttack));
    EXPECT_EQ(hero->defenceStateTyp, DefenceStateTyp::None);
    EXPECT_EQ(battle.Trace().TypesOf({E::DefCountDown, E::UnitDefence, E::ExitDefence}),
              (std::vector<E>{E::DefCountDown, E::UnitDefence, E::ExitDefence}));
    EXPECT_EQ(battle.Trace().Of(E::UnitDefence)[0].int1, 100); // AtkSpeed / BaseAtkSpeed x 100
}

TEST_F(PlayerUnitTest, DefenceReleasedBeforeTheHitLetsTheSwingEndNormally) {
    ReadyAgainst({3, 0, 0});
    Press(E::InputAttack);
    battle.Frame();
    // Pressed at about 33 ms and released at about 66 ms, both before the hit at 400 ms. The press
    // is still counted in DefCountDown although no stance follows.
    Press(E::PointerDownDefence);
    battle.Frame();
    Press(E::PointerUPDefence);
    FramesUntil([&] { return !In(S::AttackState); });
    EXPECT_TRUE(In(S::ReadyAttack));
    EXPECT_EQ(target->unitData->Hp, 20);
    EXPECT_EQ(battle.Trace().Count(E::DefCountDown), 1);
}

TEST_F(PlayerUnitTest, DefenceHeldPastTheHitTakesTheStanceBeforeTheSwingEnds) {
    ReadyAgainst({3, 0, 0});
    Press(E::InputAttack);
    const int32_t start = Now();
    Press(E::PointerDownDefence);
    FramesUntil([&] { return !In(S::AttackState); });
    EXPECT_TRUE(In(S::DefenceState));
    // The hit has landed (30 - 10) before the stance is taken: defence shortens the rest of the
    // swing without cancelling its damage.
    EXPECT_EQ(target->unitData->Hp, 20);
    EXPECT_LT(Now() - start, 1000); // the swing's end (1000 ms) was not waited for
}

TEST_F(PlayerUnitTest, AFreezeWithoutTapsTicksNineTimesAndEndsAfterFourSeconds) {
    ReadyAgainst({3, 0, 0});
    ASSERT_TRUE(hero->OnFrozen());
    const int32_t start = Now();
    FramesUntil([&] { return !In(S::FreezeState); }, 200);
    EXPECT_TRUE(In(S::IdleState));
    // Nine ticks of 2 each. They do not go through the ordinary hit path, which is why no
    // BeforeAttacked is expected.
    EXPECT_EQ(hero->unitData->Hp, 100 - 18);
    EXPECT_EQ(battle.Trace().Count(E::BeforeAttacked), 0);
    EXPECT_GE(Now() - start, 4000);
    // The end is noticed on a frame boundary, so up to two frames of 33 ms are allowed on top.
    EXPECT_LT(Now() - start, 4000 + 2 * 33);
    EXPECT_EQ(battle.Trace().TypesOf({E::UnitFreeze, E::UnUnitFreeze}),
              (std::vector<E>{E::UnitFreeze, E::UnUnitFreeze}));
}

TEST_F(PlayerUnitTest, TapsShortenAFreeze) {
    // Each tap takes 250 ms off the 4000 ms: 8 taps leave 4000 - 8 x 250 = 2000, and 16 taps leave
    // 0, so that freeze ends within the next frames.
    struct Case {
        int taps;
        int32_t endsBy;
    };
    for (const Case c : {Case{8, 2000}, Case{16, 0}}) {
        ReadyAgainst({3, 0, 0});
        ASSERT_TRUE(hero->OnFrozen());
        const int32_t start = Now();
        // OnClick belongs to the freeze state alone, so the current state has to be cast. The
        // pointer is used just while the hero is still frozen.
        auto* freeze = dynamic_cast<PlayerFreezeState*>(hero->fsm->CurrentState());
        ASSERT_NE(freeze, nullptr);
        for (int i = 0; i < c.taps; ++i) {
            freeze->OnClick();
        }
        EXPECT_EQ(battle.Trace().Count(E::OnClickFreeze), c.taps);
        FramesUntil([&] { return !In(S::FreezeState); }, 200);
        EXPECT_GE(Now() - start, c.endsBy) << c.taps;
        EXPECT_LT(Now() - start, c.endsBy + 2 * 33) << c.taps;
        // Prepares the next case: the trace is emptied so that its taps are counted from zero, and
        // enemy 50 is taken out so that ReadyAgainst can add that id again.
        battle.Trace().Clear();
        battle.Scene().RemoveMonster(50);
        target->unitData->Hp = 0;
        battle.Frame();
    }
}

TEST_F(PlayerUnitTest, AHitOnTheDeadHeroOnlySoundsAndALethalHitNamesTheAttacker) {
    // At 30 away the enemy is out of the hero's range, so no pursuit or swing mixes its events
    // into the trace. The hits are dealt by calling BeAttacked directly.
    target = &Enemy(50, {30, 0, 0});
    hero->BeAttacked(150, target);
    EXPECT_TRUE(In(S::DeathState));
    EXPECT_EQ(
        battle.Trace().TypesOf({E::BeforeAttacked, E::UnitAttacked, E::UnitDie, E::RemoveAgentView, E::PlayerDie}),
        (std::vector<E>{E::BeforeAttacked, E::UnitAttacked, E::UnitDie, E::RemoveAgentView, E::PlayerDie}));
    const auto die = battle.Trace().Of(E::PlayerDie);
    EXPECT_EQ(die[0].int1, 10);
    EXPECT_EQ(die[0].int2, 1);
    battle.Trace().Clear();
    // Comes before any frame has run since the death. The sound event is raised, but the hero is
    // neither hurt nor killed a second time.
    hero->BeAttacked(5, target);
    EXPECT_EQ(battle.Trace().TypesOf({E::BeforeAttacked, E::UnitAttacked, E::UnitDie}),
              (std::vector<E>{E::BeforeAttacked}));
    battle.Frame();
    EXPECT_TRUE(battle.Settled());
    EXPECT_FALSE(battle.Won());
}

// With a sword skill every fifth hit is a sword-skill hit: the skill attack
// to one boss and every monster within AttackRange, then Atk to the target.
TEST_F(PlayerUnitTest, TheFifthHitWithASwordSkillAlsoHitsEveryEnemyAround) {
    // In these values 2 is the sword skill and 7 its skill attack.
    BattleProgress::Set(1, SwordValues{0, 0, 2, 7});
    ReadyAgainst({1.5f, 0, 0});
    // Enough hit points to outlast five swings. The other enemies join after the hero has its
    // target, so the swings stay on enemy 50.
    target->unitData->Hp = 1000;
    auto& near = Enemy(51, {0, 0, 0.8f});
    auto& far = Enemy(52, {0, 0, 5});
    auto& boss = test::AddDummy(battle.Scene(), test::BossData(60, {-0.5f, 0, 0}, 301));
    for (int swing = 0; swing < 5; ++swing) {
        ASSERT_TRUE(In(S::ReadyAttack)) << swing;
        Press(E::InputAttack);
        FramesUntil([&] { return In(S::ReadyAttack); });
    }
    // Five ordinary hits of 10 and nothing more: at 1.5 away the target is not among those the
    // area hit reached, while the enemies at 0.8 and 0.5 lose 7 each.
    EXPECT_EQ(target->unitData->Hp, 1000 - 50);
    EXPECT_EQ(near.unitData->Hp, 30 - 7);
    EXPECT_EQ(boss.unitData->Hp, 200 - 7);
    EXPECT_EQ(far.unitData->Hp, 30);
    EXPECT_EQ(hero->attackCount, 0);
    std::vector<float> fills;
    for (const auto& e : battle.Trace().Of(E::SetPlayerAttackChargeProgress)) {
        fills.push_back(e.float1);
    }
    // Hits one to four fill the bar by a quarter each; the fifth empties it, which is reported
    // twice. The button tip follows the same count: hidden after hits one to three, shown after
    // the fourth, hidden again after the fifth.
    EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(battle.Trace().TypesOf({E::ShowAtkBtnTips, E::HideAtkBtnTips}),
              (std::vector<E>{E::HideAtkBtnTips, E::HideAtkBtnTips, E::HideAtkBtnTips, E::ShowAtkBtnTips,
                              E::HideAtkBtnTips}));
    // The effect moment (300 ms) comes before the hit (400 ms): the fifth
    // swing shows the sword-skill effect.
    const auto skillEffects = battle.Trace().Of(E::PlayerSkillAttackEffect);
    ASSERT_EQ(skillEffects.size(), 1u);
    EXPECT_EQ(skillEffects[0].int1, 2);
    EXPECT_EQ(battle.Trace().Count(E::PlayAtkEffect), 4);
}

TEST_F(PlayerUnitTest, WithoutASwordSkillTheCountOnlyResets) {
    ReadyAgainst({1.5f, 0, 0});
    target->unitData->Hp = 1000;
    for (int swing = 0; swing < 5; ++swing) {
        Press(E::InputAttack);
        FramesUntil([&] { return In(S::ReadyAttack); });
    }
    // Without a skill the four filling steps are not reported. The one event in five swings is the
    // reset to zero.
    const auto charge = battle.Trace().Of(E::SetPlayerAttackChargeProgress);
    ASSERT_EQ(charge.size(), 1u);
    EXPECT_EQ(charge[0].float1, 0.0f);
    EXPECT_EQ(battle.Trace().Count(E::ShowAtkBtnTips) + battle.Trace().Count(E::HideAtkBtnTips), 0);
    EXPECT_EQ(battle.Trace().Count(E::PlayerSkillAttackEffect), 0);
}

TEST_F(PlayerUnitTest, AWalkOrderedDuringAPursuitReallyWalks) {
    target = &Enemy(50, {9, 0, 0});
    FramesUntil([&] { return In(S::PursueState); });
    battle.Trace().Clear();
    bool arrived = false;
    battle.Scene().PlayerMoveTo({0, 0, -8}, [&] { arrived = true; });
    EXPECT_TRUE(In(S::MoveState));
    // The pursuit is closed before the walk opens, and the walk raises PlayerBeginPursue as well,
    // so that event alone does not tell the two apart.
    EXPECT_EQ(battle.Trace().TypesOf({E::PlayerEndPursue, E::PlayMoveAnim, E::PlayerBeginPursue}),
              (std::vector<E>{E::PlayerEndPursue, E::PlayMoveAnim, E::PlayerBeginPursue}));
    // The state could be right while the hero stands still, so the movement agent (id 1 is the
    // hero) is checked too, and then the actual arrival.
    const auto* agent = battle.Movement().Find(1);
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->navEnabled);
    EXPECT_FALSE(agent->navStopped);
    FramesUntil([&] { return arrived; });
}

TEST_F(PlayerUnitTest, AnExitWalkCutsAFreezeADefenceOrASwingAndWinsOnArrival) {
    // Each entry pairs an action that puts the hero into a state with the event expected when the
    // walk cuts it off. A swing has no such event; UnitAttack only marks that case, and the count
    // is skipped for it below.
    const std::vector<std::pair<std::function<void()>, E>> interrupted = {
        {[&] { hero->OnFrozen(); }, E::UnUnitFreeze},
        {[&] { Press(E::PointerDownDefence); }, E::ExitDefence},
        {[&] { Press(E::InputAttack); }, E::UnitAttack},
    };
    for (const auto& [enter, exitEvent] : interrupted) {
        SetUp();
        ReadyAgainst({3, 0, 0});
        enter();
        ASSERT_FALSE(In(S::ReadyAttack));
        battle.Trace().Clear();
        // Arrival calls StopMove, and the battle settles as won although enemy 50 is still
        // standing.
        battle.Scene().PlayerMoveTo({0, 0, -6}, [this] { hero->StopMove(); });
        EXPECT_TRUE(In(S::MoveState));
        if (exitEvent != E::UnitAttack) {
            EXPECT_EQ(battle.Trace().Count(exitEvent), 1);
        }
        FramesUntil([&] { return battle.Settled(); });
        EXPECT_TRUE(battle.Won());
        EXPECT_EQ(battle.Trace().TypesOf({E::PlayerEndPursue, E::UnitIdle, E::Settlement}),
                  (std::vector<E>{E::PlayerEndPursue, E::UnitIdle, E::Settlement}));
        EXPECT_LT(Vector3::Distance(hero->unitData->Pos, {0, 0, -6}), 1.1f);
    }
}

TEST_F(PlayerUnitTest, LeavingTheBattleTakesTheHerosInputHandlersOffTheBus) {
    // The trace listens to every id, the hero's ready-attack state to two.
    const int traced = EventMgr::Instance().HandlerCount(E::InputAttack);
    ReadyAgainst({3, 0, 0});
    EXPECT_EQ(EventMgr::Instance().HandlerCount(E::InputAttack), traced + 1);
    EXPECT_EQ(EventMgr::Instance().HandlerCount(E::PointerDownDefence), traced + 1);
    // The event bus is a singleton that outlives the battle. A handler left on it would be called
    // for a hero that is gone.
    battle.Scene().Release();
    EXPECT_EQ(EventMgr::Instance().HandlerCount(E::InputAttack), traced);
    EXPECT_EQ(EventMgr::Instance().HandlerCount(E::PointerDownDefence), traced);
    battle.Trace().Clear();
    Press(E::PointerDownDefence);
    EXPECT_EQ(battle.Trace().Count(E::DefCountDown), 0);
}

} // namespace
} // namespace bb
