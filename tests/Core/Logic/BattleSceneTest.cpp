/*
 * Runs headless battles from table rows to the settlement and checks how the scene makes units,
 * ticks them, moves from wave to wave and ends. The fixture loads a small table set into the
 * shared TableMgr; a test that needs other rows changes a copy and loads it again before Start,
 * which makes the hero and the first wave from them. StartEmpty leaves the units to the test.
 * Kills take effect in the next frame, so tests hit first, tick, and then read the groups, the
 * level manager, the event trace or the log.
 */
#include "Core/Logic/BattleScene.h"

#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Engine/Core/Log.h"
#include "support/BattleTables.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace bb {
namespace {

using E = EEventType;

// A sword is passed only by the tests about the hero's attack; the rest take the default one.
test::HeadlessBattle::Options Level(int32_t level, SwordValues sword = {}) {
    test::HeadlessBattle::Options options;
    options.gameLevel = level;
    options.sword = sword;
    options.bot = test::BattleBot::Kind::Idle;
    return options;
}

// A unit that writes its id into a shared log at each update.
class LoggingUnit final : public UnitBase {
public:
    // The log is shared by reference, so its entries show the order across units, which a counter
    // in each unit could not.
    explicit LoggingUnit(std::vector<std::string>& log) : log_(log) {}
    void OnInit() override {}
    // Release and Update both read unitData, so the unit must have been registered with its record
    // before either is called.
    void Release() override { log_.push_back("release " + std::to_string(unitData->Id)); }
    void Update() override { log_.push_back("update " + std::to_string(unitData->Id)); }
    void BeAttacked(int32_t, UnitBase*) override {}
    int32_t CalculateDamage() override { return 0; }
    void Damage() override {}
    void Heal(int32_t) override {}
    void OnSetPos() override {}

private:
    std::vector<std::string>& log_;
};

class BattleSceneTest : public ::testing::Test {
protected:
    void SetUp() override { test::BattleTables().LoadIntoTableMgr(); }
    // TableMgr is one shared instance, so it is reset to keep the rows of one test out of the
    // next.
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    // Lists the ids in the group's storage order. Bosses live in a group of their own and are not
    // counted here.
    static std::vector<int64_t> EnemyIds() {
        std::vector<int64_t> ids;
        for (const auto& [id, unit] : *BattleScene::Instance()->GetGroup(UnitType::Enemy)) {
            ids.push_back(id);
        }
        return ids;
    }
    // The index follows storage order and must be below the group's count, since the iterator is
    // advanced unchecked. The reference is to the unit's own record, so it must not be used once
    // the unit is gone.
    static const UnitData& EnemyData(std::size_t index) {
        auto it = BattleScene::Instance()->GetGroup(UnitType::Enemy)->begin();
        std::advance(it, index);
        return *it->second->unitData;
    }
    // 1000 is far above the hit points of these enemies (40 for a level 2 one), so a single hit
    // kills. The dead stay in the group until the tick's removal step, which is why the loop can
    // hit while it iterates and why callers run a frame afterwards.
    static void KillAllEnemies() {
        for (const auto& [id, unit] : *BattleScene::Instance()->GetGroup(UnitType::Enemy)) {
            unit->BeAttacked(1000, nullptr);
        }
    }
};

TEST_F(BattleSceneTest, TheHeroIsMadeFromItsRowsWithTheSwordAdded) {
    // The first two sword values, 7 and 5, are both added to the attack of the growth row; the
    // other two stay 0.
    test::HeadlessBattle battle(Level(2, SwordValues{7, 5, 0, 0}));
    battle.Start();
    const PlayerUnit* hero = battle.Scene().GetPlayer();
    ASSERT_NE(hero, nullptr);
    const UnitData& d = *hero->unitData;
    EXPECT_NE(d.Id, 0);
    EXPECT_EQ(d.UnitType, UnitType::Player);
    EXPECT_EQ(d.CampType, CampType::Friend);
    EXPECT_EQ(d.ConfigId, 201);
    EXPECT_EQ(d.Lv, 0);
    EXPECT_EQ(d.Hp, 120);
    EXPECT_EQ(d.MaxHP, 120);
    // 10 from the growth row, 7 from the sword and 5 from the blocks make 22.
    EXPECT_EQ(d.Atk, 10 + 7 + 5);
    EXPECT_EQ(d.AtkSpeed, 1250);
    EXPECT_EQ(d.BaseAtkSpeed, 1000);
    EXPECT_EQ(d.Pos, Vector3(0, -0.4f, 0));
    EXPECT_FLOAT_EQ(d.AttackRange, 1);
    EXPECT_FLOAT_EQ(d.PatrolRange, 12);
    EXPECT_FLOAT_EQ(d.bodyX, 0.5f);
    EXPECT_EQ(d.AttackType, AttackType::MeleeAtk);
    EXPECT_FLOAT_EQ(d.AtkDamageTimePercent, 0.4f);
    EXPECT_EQ(d.AtkEffectRes, "slash");
    EXPECT_EQ(d.AtkSoundRes, "sword_whoosh");
    // The hero has no skill, so the skill fields that a monster takes from its skill row stay 0.
    EXPECT_EQ(d.SkillId, 0);
    EXPECT_EQ(d.SkillTimes, 0);
    EXPECT_EQ(d.AtkAnimTime, 0);
    // The view gets the very record the logic keeps.
    const auto added = battle.Trace().Of(E::AddAgentView);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].unitDataId, d.Id);
}

// The sum of the growth row, the sword and the blocks stays in range whatever
// the tables and the board hold (the sanitizer build traps an overflow).
TEST_F(BattleSceneTest, TheHerosAttackSumSaturates) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t sword;
        int32_t blocks;
        int32_t atk;
    };
    // The growth row adds 10 to each case. The second shows that a sum in range is not clamped: 10
    // + (kMax - 20) + 5 is kMax - 5. The last would come to kMin - 10 and stops at kMin.
    for (const Case c :
         {Case{kMax, 0, kMax}, Case{kMax - 20, 5, kMax - 5}, Case{kMax, kMax, kMax}, Case{kMin, -20, kMin}}) {
        test::HeadlessBattle battle(Level(2, SwordValues{c.sword, c.blocks, 0, 0}));
        battle.Start();
        EXPECT_EQ(battle.Scene().GetPlayer()->unitData->Atk, c.atk) << c.sword << " + " << c.blocks;
    }
    // The same sum asked of the function directly, with no battle or tables involved.
    EXPECT_EQ(BattleScene::HeroAttack(10, 7, 5), 22);
}

TEST_F(BattleSceneTest, MonstersAreMadeFromTheirRowsAndASkillRowIsOptional) {
    auto tables = test::BattleTables();
    // MonsterId holds the agent and the level: 1002 is agent 1 (1002 / 1000) at level 2 (1002 %
    // 1000), which the ConfigId and Lv checks below rely on. The first position has blanks after
    // its commas and must still parse.
    tables.levelMonsters = {test::MonsterRow(1, 1, 1, 1002, "1.5, 0, -2"), test::MonsterRow(2, 1, 1, 2001, "0,0,30"),
                            test::MonsterRow(3, 1, 1, 3001, "0,0,40")};
    tables.LoadIntoTableMgr();
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    ASSERT_EQ(EnemyIds().size(), 3u);
    const UnitData& melee = EnemyData(0);
    EXPECT_EQ(melee.UnitType, UnitType::Enemy);
    EXPECT_EQ(melee.CampType, CampType::Enemy);
    EXPECT_EQ(melee.ConfigId, 1);
    EXPECT_EQ(melee.Lv, 2);
    EXPECT_EQ(melee.Hp, 40);
    EXPECT_EQ(melee.Atk, 6);
    EXPECT_EQ(melee.Pos, Vector3(1.5f, 0, -2));
    EXPECT_EQ(melee.AtkWaitTime, 600);
    EXPECT_EQ(melee.AtkSoundRes, "claw");
    EXPECT_EQ(melee.SkillId, 1);
    EXPECT_EQ(melee.SkillTimes, 3);
    EXPECT_EQ(melee.AfterSkillTime, 900);
    const UnitData& thrower = EnemyData(1);
    EXPECT_EQ(thrower.AttackType, AttackType::ProjectileAtk);
    EXPECT_EQ(thrower.AtkSoundRes, ""); // the sound row's path is empty
    EXPECT_EQ(thrower.SkillTimes, 0);   // no skill row
    EXPECT_EQ(thrower.AfterSkillTime, 0);
    EXPECT_EQ(EnemyData(2).AtkSoundRes, ""); // no sound row at all
    EXPECT_NE(melee.Id, thrower.Id);
}

// Each MonsterId range makes its own kind, first match from the top: above
// 500999 the skill boss, above 400999 the freezing boss, above 300999 the boss.
TEST_F(BattleSceneTest, TheMonsterIdRangeChoosesTheKindOfUnit) {
    struct Case {
        int32_t monsterId;
        UnitType group;
        bool (*isKind)(const UnitBase*);
    };
    // The group stores UnitBase pointers, so the kind is read from the object's real class. The
    // lambdas capture nothing and so convert to the plain function pointer in Case.
    const auto monster = [](const UnitBase* u) { return dynamic_cast<const MonsterUnit*>(u) != nullptr; };
    const auto boss = [](const UnitBase* u) { return dynamic_cast<const BossUnit*>(u) != nullptr; };
    const auto freezer = [](const UnitBase* u) { return dynamic_cast<const FrozenBossUnit*>(u) != nullptr; };
    const auto skillBoss = [](const UnitBase* u) { return dynamic_cast<const SkillBossUnit*>(u) != nullptr; };
    // The ids come in pairs around each limit, the last id of one kind and the first of the next,
    // so a limit moved by one fails a row.
    const Case cases[] = {
        {300999, UnitType::Enemy, monster}, {301000, UnitType::Boss, boss},    {400999, UnitType::Boss, boss},
        {401000, UnitType::Boss, freezer},  {500999, UnitType::Boss, freezer}, {501000, UnitType::Boss, skillBoss},
    };
    for (const Case& c : cases) {
        auto tables = test::BattleTables();
        // For 300999 this is agent 300, and the remaining 999 is the level checked at the end of
        // the loop.
        const int32_t agent = c.monsterId / 1000;
        tables.levelMonsters = {test::MonsterRow(1, 1, 1, c.monsterId, "0,0,30")};
        // Agents the small set lacks get a copy of agent 1's rows.
        if (std::none_of(tables.agentBasic.begin(), tables.agentBasic.end(),
                         [agent](const BattleAgentBasic& b) { return b.Id == agent; })) {
            BattleAgentBasic basic = tables.agentBasic[1];
            basic.Id = agent;
            tables.agentBasic.push_back(basic);
            AgentAttack attack = tables.agentAttack[1];
            // Attack rows are keyed by agent * 100 + 1, so agent 300 needs row 30001.
            attack.Id = agent * 100 + 1;
            tables.agentAttack.push_back(attack);
        }
        // Growth rows are keyed by the whole MonsterId, not by the agent, so an agent that is
        // already in the set can still lack the row for this level.
        if (std::none_of(tables.agentGrowth.begin(), tables.agentGrowth.end(),
                         [&c](const BattleAgentGrowth& g) { return g.Id == c.monsterId; })) {
            BattleAgentGrowth growth = tables.agentGrowth[1];
            growth.Id = c.monsterId;
            tables.agentGrowth.push_back(growth);
        }
        tables.LoadIntoTableMgr();
        test::HeadlessBattle battle(Level(1));
        battle.Start();
        const BattleScene::UnitGroup* group = battle.Scene().GetGroup(c.group);
        // Stops the test if the unit was not made or landed in another group, because the next
        // line dereferences begin().
        ASSERT_EQ(group->Count(), 1u) << c.monsterId;
        const UnitBase* unit = group->begin()->second.get();
        EXPECT_TRUE(c.isKind(unit)) << c.monsterId;
        EXPECT_EQ(unit->unitData->UnitType, c.group) << c.monsterId;
        EXPECT_EQ(unit->unitData->ConfigId, agent);
        EXPECT_EQ(unit->unitData->Lv, c.monsterId % 1000);
    }
}

TEST_F(BattleSceneTest, AUnitWithMissingRowsOrABadPositionIsNotMade) {
    auto tables = test::BattleTables();
    // The first row has no growth row 1005, the second separates its position with semicolons, and
    // the third is good. One unit is made, so a bad row does not hold back the others of its wave.
    tables.levelMonsters = {test::MonsterRow(1, 1, 1, 1005, "0,0,30"), test::MonsterRow(2, 1, 1, 1001, "0;0;30"),
                            test::MonsterRow(3, 1, 1, 1001, "0,0,30")};
    tables.LoadIntoTableMgr();
    // The capture must be in place before Start, because the units are made and the refusals
    // logged there.
    engine::LogCapture log;
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    EXPECT_EQ(EnemyIds().size(), 1u);
    EXPECT_TRUE(log.Contains("growth row 1005"));
    EXPECT_TRUE(log.Contains("bad Pos"));
}

// Rows the content check refuses can still arrive in a bundle: a wave none
// of whose units can be made counts as cleared at once, so the battle goes on
// to the next wave or to the exit instead of waiting for deaths that never come.
TEST_F(BattleSceneTest, AWaveNoneOfWhoseUnitsCanBeMadeCountsAsCleared) {
    auto tables = test::BattleTables();
    // Waves 1 and 4 fail on positions that are not finite (nan, inf). Wave 2 has two rows that
    // fail for different reasons, a missing growth row and a malformed position. Only wave 3 can
    // be made.
    tables.levelMonsters = {test::MonsterRow(1, 1, 1, 1001, "nan,0,8"), test::MonsterRow(2, 1, 2, 1005, "0,0,8"),
                            test::MonsterRow(3, 1, 2, 1001, "0;0;8"), test::MonsterRow(4, 1, 3, 1001, "0,0,8"),
                            test::MonsterRow(5, 1, 4, 1001, "0,inf,8")};
    tables.LoadIntoTableMgr();
    engine::LogCapture log;
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    ASSERT_EQ(EnemyIds().size(), 1u) << "waves 1 and 2 made nothing; wave 3 stands";
    // curIndex counts from 0, so wave 3 is index 2. Both empty waves were passed within Start,
    // before any tick.
    EXPECT_EQ(battle.LevelManager()->curIndex, 2);
    EXPECT_TRUE(log.Contains("wave 1 made no unit; it counts as cleared"));
    EXPECT_TRUE(log.Contains("wave 2 made no unit; it counts as cleared"));
    EXPECT_FALSE(log.Contains("wave 3 made no unit"));
    KillAllEnemies();
    // This one tick removes the last enemy of wave 3, tries wave 4, finds that it made nothing and
    // sends the hero to the exit.
    battle.Frame();
    EXPECT_TRUE(log.Contains("wave 4 made no unit; it counts as cleared"));
    EXPECT_TRUE(battle.Scene().GetPlayer()->fsm->IsIn(PlayerStateType::MoveState)) << "off to the exit";
    EXPECT_EQ(battle.RunToEnd().outcome, test::HeadlessBattle::Outcome::Win);
}

// Without a hero nothing could win the battle or lose it by a death: it is
// lost at its first tick, with the cause logged once.
TEST_F(BattleSceneTest, ABattleWithoutAHeroIsLostAtItsFirstTick) {
    auto tables = test::BattleTables();
    // Without this growth row the hero cannot be made, while the rows of the monsters stay as they
    // are.
    std::erase_if(tables.agentGrowth, [](const BattleAgentGrowth& row) { return row.Id == 201001; });
    tables.LoadIntoTableMgr();
    engine::LogCapture log;
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    EXPECT_EQ(battle.Scene().GetPlayer(), nullptr);
    EXPECT_EQ(battle.Trace().Count(E::Settlement), 0) << "nothing settles while the battle loads";
    // Three ticks rather than one, so that a loss settled again at each tick would show up as more
    // than one event.
    battle.Frames(3);
    const auto settlements = battle.Trace().Of(E::Settlement);
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_FALSE(settlements[0].bool1);
    EXPECT_EQ(battle.RunToEnd().outcome, test::HeadlessBattle::Outcome::Lose);
    // Counts the lines that mention the hero, since Contains would also pass if the cause were
    // logged repeatedly.
    EXPECT_EQ(
        std::count_if(log.Lines().begin(), log.Lines().end(),
                      [](const engine::LogCapture::Line& line) { return line.text.find("hero") != std::string::npos; }),
        1);
    EXPECT_TRUE(log.Contains("there is no hero, the battle is lost"));
}

TEST_F(BattleSceneTest, OneTickRunsSkillsThenEveryGroupInStorageOrderThenRemovalThenLateSkills) {
    test::HeadlessBattle battle(Level(1));
    battle.StartEmpty();
    BattleScene& scene = battle.Scene();
    std::vector<std::string> log;
    auto add = [&](int64_t id, UnitType type) {
        auto data = test::MonsterData(id, {0, 0, 50});
        // The record is made as a monster's, so its type is overwritten to let one helper fill all
        // three groups.
        data->UnitType = type;
        scene.RegisterUnit(std::make_shared<LoggingUnit>(log), data);
    };
    // Registered out of order on purpose: the log must read 1, 20, 21, 30, which is player,
    // enemies, boss, and not the order of these calls.
    add(30, UnitType::Boss);
    add(20, UnitType::Enemy);
    add(1, UnitType::Player);
    add(21, UnitType::Enemy);
    // The sequence has no owner unit, only the scene's skill system, which runs its callback at
    // the start of the tick, before the units update.
    auto sequence = SkillSequence::Sequence(std::weak_ptr<UnitBase>(), scene.GetSkillSystem());
    sequence->AppendCallback([&] { log.push_back("skill"); });
    // Asking twice must still release the unit once. The request is only recorded here: unit 20
    // gets its update in this tick and is released after unit 30 has had its own.
    scene.RemoveMonster(20);
    scene.RemoveMonster(20);
    scene.Update();
    EXPECT_EQ(log,
              (std::vector<std::string>{"skill", "update 1", "update 20", "update 21", "update 30", "release 20"}));
    EXPECT_TRUE(scene.GetSkillSystem()->SkillUnits().empty()); // the finished sequence left in the late step
}

// Level 1 has a wave of two and then a wave of one. The tick that removes the last enemy also
// makes the next wave, or starts the walk to the exit when none is left, so one frame after each
// kill is enough.
TEST_F(BattleSceneTest, WavesFollowEachOtherAndTheLastOneSendsTheHeroToTheExit) {
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    EXPECT_EQ(battle.Trace().Count(E::SetTransport), 1);
    EXPECT_EQ(battle.LevelManager()->endPos, Vector3(3.5f, 0, 61.5f));
    ASSERT_EQ(EnemyIds().size(), 2u);
    KillAllEnemies();
    battle.Frame();
    ASSERT_EQ(EnemyIds().size(), 1u);
    EXPECT_EQ(EnemyData(0).Lv, 2);
    EXPECT_EQ(battle.LevelManager()->curIndex, 1);
    KillAllEnemies();
    battle.Frame();
    EXPECT_TRUE(battle.Scene().GetPlayer()->fsm->IsIn(PlayerStateType::MoveState));
    EXPECT_EQ(battle.Trace().Count(E::CameraSwitch), 3);
    const auto walk = battle.Trace().Of(E::PlayerBeginPursue);
    ASSERT_FALSE(walk.empty());
    // The walk's target is the endPos that was set when the level started.
    EXPECT_EQ(*walk.back().position, Vector3(3.5f, 0, 61.5f));
    const auto result = battle.RunToEnd();
    EXPECT_EQ(result.outcome, test::HeadlessBattle::Outcome::Win);
    // The two enemies of the first wave bring 15 coins each and the one of the second brings 20.
    EXPECT_EQ(result.coins, 15 + 15 + 20);
    EXPECT_EQ(result.kills, 3);
}

// After two cleared waves the next number has no entry, and that ends the level: the waves are
// looked up one number at a time, and a higher number does not fill the gap.
TEST_F(BattleSceneTest, AGapInTheWaveNumbersEndsTheLevel) {
    test::HeadlessBattle battle(Level(3));
    battle.Start();
    KillAllEnemies();
    battle.Frame();
    KillAllEnemies();
    battle.Frame();
    EXPECT_TRUE(EnemyIds().empty());
    EXPECT_TRUE(battle.Scene().GetPlayer()->fsm->IsIn(PlayerStateType::MoveState));
    EXPECT_EQ(battle.LevelManager()->monstersDic.count(4), 1u); // wave 4 is never made
}

TEST_F(BattleSceneTest, ALevelWithoutMonstersIsWonOnArrivalAtTheExit) {
    test::HeadlessBattle battle(Level(2));
    battle.Start();
    // No frame has run yet, so Start itself sends the hero to the exit when there is no wave to
    // fight.
    EXPECT_TRUE(battle.Scene().GetPlayer()->fsm->IsIn(PlayerStateType::MoveState));
    const auto result = battle.RunToEnd();
    EXPECT_EQ(result.outcome, test::HeadlessBattle::Outcome::Win);
    EXPECT_EQ(result.kills, 0);
    EXPECT_EQ(battle.Trace().Of(E::Settlement).size(), 1u);
}

TEST_F(BattleSceneTest, ASkillBossRowMovesTheExit) {
    test::HeadlessBattle battle(Level(5));
    battle.Start();
    // Read straight after Start, so the exit is already in its new place before the first tick.
    EXPECT_EQ(battle.LevelManager()->endPos, Vector3(8, 0, 130));
}

TEST_F(BattleSceneTest, TheHeroAndTheLastEnemyDyingInOneTickIsALoss) {
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    // The enemies are hit before the hero, yet the battle is lost: within one tick the hero's
    // death decides, whatever the order of the hits.
    KillAllEnemies();
    battle.Scene().GetPlayer()->BeAttacked(1000, nullptr);
    battle.Frame();
    const auto settlements = battle.Trace().Of(E::Settlement);
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_FALSE(settlements[0].bool1);
    // The wave is cleared as well, but a lost battle must not go on to make the second one.
    EXPECT_EQ(battle.LevelManager()->curIndex, 0); // no next wave
    EXPECT_TRUE(EnemyIds().empty());
}

TEST_F(BattleSceneTest, ATickWithoutADeathStartsNoWaveEvenWithEmptyGroups) {
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    // Clear empties the group without a death. The next wave hangs on a removal in the tick, not
    // on the group being empty, so the index stays at 0.
    battle.Scene().GetGroup(UnitType::Enemy)->Clear();
    battle.Frames(5);
    EXPECT_EQ(battle.LevelManager()->curIndex, 0);
}

TEST_F(BattleSceneTest, InitialisingTheSceneAgainListensForTheSettlementOnce) {
    test::HeadlessBattle battle(Level(1));
    battle.StartEmpty();
    BattleScene& scene = battle.Scene();
    const int listening = EventMgr::Instance().HandlerCount(E::Settlement); // the scene's and the trace's
    // The scene was already initialised by StartEmpty. If Init added a handler each time, the
    // count would rise by two and a single settlement would be handled three times.
    scene.Init();
    scene.Init();
    EXPECT_EQ(EventMgr::Instance().HandlerCount(E::Settlement), listening);
    // The settlement reaches the scene through its handler and stops it.
    EventMgr::Instance().Dispatch(E::Settlement, true);
    EXPECT_FALSE(scene.IsRunning());
    scene.Release();
    // Release takes away the scene's one handler and leaves the trace's, hence one less than
    // before.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(E::Settlement), listening - 1);
}

TEST_F(BattleSceneTest, LookUpsOfUnknownUnitsDoNothing) {
    test::HeadlessBattle battle(Level(1));
    battle.Start();
    BattleScene& scene = battle.Scene();
    // No unit has this id, so the calls must find nothing and return without touching a unit or
    // running the callback.
    scene.RefreshPos(UnitType::Enemy, 12345, {1, 2, 3});
    scene.CheckMonsterMove(UnitType::Boss, 12345);
    bool called = false;
    scene.TryGetUnitDo(UnitType::Boss, 12345, [&](UnitBase&) { called = true; });
    EXPECT_FALSE(called);
    // After Release the getters return null rather than a stale pointer, so callers have to check
    // them.
    scene.Release();
    EXPECT_EQ(scene.GetPlayer(), nullptr);
    EXPECT_EQ(scene.GetAllBoss(), nullptr);
    EXPECT_EQ(scene.GetSkillSystem(), nullptr);
    scene.Update(); // an emptied scene ticks harmlessly
}

} // namespace
} // namespace bb
