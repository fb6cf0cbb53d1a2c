/*
 * Checks which state changes a battle unit is allowed, going by the state to be entered, the
 * unit's hit points and its targets. Two tests walk a table of cases and put each one straight to
 * UnitController's check, without switching a state machine. A third passes bare state numbers for
 * a boss, and the last goes through the hero's own machine to show what a refused and an accepted
 * switch leave behind. The targets are plain dummies told apart by their hit points alone.
 */
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyAttacktState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyDeathState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyIdleState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyPursueState.h"
#include "Core/Logic/Battle/Monster/Fsm/States/EnemyWaitAttackState.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <gtest/gtest.h>
#include <memory>

namespace bb {
namespace {

enum class Target { None, Dead, Live };

class StateGuardTest : public ::testing::Test {
protected:
    void SetUp() override { battle.StartEmpty(); }

    // The callers keep the returned pointer in a local until the check is done, so the target
    // stays alive however the unit's own field refers to it.
    std::shared_ptr<UnitBase> MakeTarget(Target kind) {
        if (kind == Target::None) {
            return nullptr;
        }
        // The dummy gets its record by hand and is not registered with the scene, so nothing but
        // its hit points, 10 or 0, bears on the result.
        auto unit = std::make_shared<test::DummyUnit>();
        unit->unitData = test::MonsterData(50, {});
        unit->unitData->Hp = kind == Target::Live ? 10 : 0;
        return unit;
    }

    test::HeadlessBattle battle{{}};
};

TEST_F(StateGuardTest, TheHeroGuardDecidesByTheStateEntered) {
    auto hero = std::make_shared<PlayerUnit>();
    hero->Init(test::HeroData());
    struct Case {
        PlayerStateType state;
        bool heroLive;
        Target target;
        bool allowed;
    };
    // With the hero at 50 hit points, a target at 0 refuses PursueState but passes AttackState and
    // ReadyAttack, and no target refuses those three and DefenceState. IdleState, MoveState and
    // PlayerControlMove pass without one. At 0 hit points only the DeathState row passes, and a
    // live hero may enter that state too.
    const Case cases[] = {
        {PlayerStateType::PursueState, true, Target::Live, true},
        {PlayerStateType::PursueState, true, Target::Dead, false},
        {PlayerStateType::PursueState, true, Target::None, false},
        {PlayerStateType::PursueState, false, Target::Live, false},
        {PlayerStateType::AttackState, true, Target::Dead, true}, // a set target will do
        {PlayerStateType::AttackState, true, Target::None, false},
        {PlayerStateType::AttackState, false, Target::Live, false},
        {PlayerStateType::ReadyAttack, true, Target::Dead, true},
        {PlayerStateType::ReadyAttack, true, Target::None, false},
        {PlayerStateType::DefenceState, true, Target::Live, true},
        {PlayerStateType::DefenceState, true, Target::None, false},
        {PlayerStateType::IdleState, true, Target::None, true},
        {PlayerStateType::IdleState, false, Target::Live, false},
        {PlayerStateType::MoveState, true, Target::None, true},
        {PlayerStateType::FreezeState, false, Target::None, false},
        {PlayerStateType::PlayerControlMove, true, Target::None, true},
        {PlayerStateType::PlayerControlAtk, false, Target::None, false},
        {PlayerStateType::DeathState, false, Target::None, true},
        {PlayerStateType::DeathState, true, Target::Live, true},
    };
    for (const Case& c : cases) {
        // One hero serves every row, so hit points and target are both written each round; a null
        // target clears the one left by the row before.
        hero->unitData->Hp = c.heroLive ? 50 : 0;
        const std::shared_ptr<UnitBase> target = MakeTarget(c.target);
        hero->AttackTarget = target;
        // GetState hands out the state object without entering it, so the hero's current state
        // does not change from row to row.
        const PlayerStateBase* state = hero->fsm->GetState(static_cast<int32_t>(c.state));
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(UnitController::CheckPlayerCondition(*state, *hero), c.allowed)
            << "state " << static_cast<int>(c.state) << " live " << c.heroLive << " target "
            << static_cast<int>(c.target);
    }
    // The hero's machine holds no object for BeheadState: the look-up gives null, and a switch to
    // it is refused with false.
    EXPECT_EQ(hero->fsm->GetState(static_cast<int32_t>(PlayerStateType::BeheadState)), nullptr);
    EXPECT_FALSE(hero->fsm->SwitchState(PlayerStateType::BeheadState));
}

TEST_F(StateGuardTest, TheMonsterGuardDecidesByTheStateEntered) {
    auto monster = std::make_shared<MonsterUnit>();
    monster->Init(test::MonsterData(10, {}));
    EnemyPursueState pursue;
    EnemyIdleState idle;
    EnemyDeathState death;
    EnemyAttacktState attack;
    EnemyWaitAttackState wait;
    // These states are locals, not the ones in the monster's machine, so they are bound to the
    // monster here before the check sees them.
    for (EnemyState* s : std::initializer_list<EnemyState*>{&pursue, &idle, &death, &attack, &wait}) {
        s->Init(monster.get());
    }
    struct Case {
        EnemyState* state;
        bool live;
        Target attackTarget;
        Target patrolTarget;
        bool allowed;
    };
    // Attack and wait go by AttackTarget, pursuit by PatrolTarget: a live patrol target does not
    // help an attack, nor a live attack target a pursuit. A dead attack target still allows the
    // attack, while a dead patrol target refuses the pursuit. Idle asks only for a live monster,
    // and death is open to a dead one.
    const Case cases[] = {
        {&attack, true, Target::Dead, Target::None, true},   {&attack, true, Target::None, Target::Live, false},
        {&attack, false, Target::Live, Target::Live, false}, {&wait, true, Target::Live, Target::None, true},
        {&wait, true, Target::None, Target::Live, false},    {&idle, true, Target::None, Target::None, true},
        {&idle, false, Target::None, Target::None, false},   {&pursue, true, Target::None, Target::Live, true},
        {&pursue, true, Target::Live, Target::Dead, false},  {&pursue, true, Target::Live, Target::None, false},
        {&pursue, false, Target::None, Target::Live, false}, {&death, false, Target::None, Target::None, true},
    };
    for (const Case& c : cases) {
        monster->unitData->Hp = c.live ? 30 : 0;
        const auto attackTarget = MakeTarget(c.attackTarget);
        const auto patrolTarget = MakeTarget(c.patrolTarget);
        monster->AttackTarget = attackTarget;
        monster->PatrolTarget = patrolTarget;
        EXPECT_EQ(UnitController::CheckEnemyCondition(*c.state, *monster), c.allowed)
            << "state " << static_cast<int>(c.state->StateType()) << " live " << c.live;
    }
}

// State number 6 passes for a live boss only when the last argument is true; the null pointer
// before it does not matter. At 0 hit points both 6 and 7 are refused, even with true.
TEST_F(StateGuardTest, TheBossKindsAlsoAllowTheirWaitStateToALiveUnit) {
    auto boss = std::make_shared<test::DummyUnit>();
    boss->unitData = test::BossData(20, {}, 301);
    EXPECT_TRUE(UnitController::CheckEnemyKindCondition(6, *boss, nullptr, true));
    EXPECT_FALSE(UnitController::CheckEnemyKindCondition(6, *boss, nullptr, false));
    boss->unitData->Hp = 0;
    EXPECT_FALSE(UnitController::CheckEnemyKindCondition(6, *boss, nullptr, true));
    EXPECT_FALSE(UnitController::CheckEnemyKindCondition(7, *boss, nullptr, true));
}

TEST_F(StateGuardTest, ARefusedSwitchChangesNothingAndASwitchToTheCurrentStateReenters) {
    auto hero = std::make_shared<PlayerUnit>();
    hero->Init(test::HeroData());
    // Cleared after Init, so that events from the setup cannot hide one sent by the refused
    // switch.
    battle.Trace().Clear();
    EXPECT_FALSE(hero->fsm->SwitchState(PlayerStateType::PursueState)); // no target
    EXPECT_TRUE(hero->fsm->IsIn(PlayerStateType::IdleState));
    EXPECT_TRUE(battle.Trace().Events().empty());
    // The hero is already idle, so the one UnitIdle event counted below shows that the state's
    // entry ran again.
    EXPECT_TRUE(hero->fsm->SwitchState(PlayerStateType::IdleState));
    EXPECT_EQ(battle.Trace().Count(EEventType::UnitIdle), 1);
}

} // namespace
} // namespace bb
