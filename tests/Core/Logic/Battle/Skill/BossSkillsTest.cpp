#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/FrostbiteStrike.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/LaserSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/MeteorShowerAscendance.h"
#include "Core/Logic/Battle/Skill/UnitSkillManager.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Engine/Core/Log.h"
#include "support/BattleProgress.h"
#include "support/BattleTables.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace bb {
namespace {

using E = EEventType;

constexpr int64_t kBoss = 60;
constexpr int32_t kTick = 33;

test::HeadlessBattle::Options StandStill() {
    test::HeadlessBattle::Options options = test::HeadlessBattle::StandStill();
    options.seed = 7;
    return options;
}

// The hero (100 hp) at the origin and a skill boss that never attacks by
// itself (it was made with a patrol range that missed the hero, and only
// then given one of 30 for its skills' search); the test casts by hand, so
// update u of a cast's sequence runs in the tick at cast time + 33 (u - 1).
class BossSkillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tables.LoadIntoTableMgr();
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    }
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    SkillBossUnit& Boss(int32_t configId, Vector3 pos, int32_t atk) {
        auto data = test::BossData(kBoss, pos, configId);
        data->SkillId = 1;
        data->Atk = atk;
        data->PatrolRange = 0;
        auto& boss = test::AddSkillBoss(battle.Scene(), data);
        boss.unitData->PatrolRange = 30;
        return boss;
    }
    int32_t Cast(SkillBossUnit& boss) {
        const int32_t at = LogicTimeHelper::GetTimeNowMillis();
        boss.BaseAttackEff();
        return at;
    }
    // The sequence update in which each event of a type was raised.
    std::vector<int> Updates(E type, int32_t castAt) {
        std::vector<int> updates;
        for (const auto& e : battle.Trace().Of(type)) {
            updates.push_back((e.time - castAt) / kTick + 1);
        }
        return updates;
    }
    static std::vector<int> Every(int first, int step, int count) {
        std::vector<int> v;
        for (int i = 0; i < count; ++i) {
            v.push_back(first + step * i);
        }
        return v;
    }

    test::TableFixture tables = test::BattleTables();
    test::HeadlessBattle battle{StandStill()};
    PlayerUnit* hero = nullptr;
};

TEST_F(BossSkillsTest, AMeteorShowerRisesAimsAndLandsOnItsTimeline) {
    auto& boss = Boss(501, {0, 0, 10}, 25);
    const int32_t castAt = Cast(boss);
    battle.Frames(200);
    EXPECT_EQ(Updates(E::CreateMeteor, castAt), Every(1, 6, 10));
    EXPECT_EQ(Updates(E::CreateMeteorAim, castAt), Every(20, 6, 10));
    EXPECT_EQ(Updates(E::RemoveMeteor, castAt), Every(86, 6, 10));
    EXPECT_EQ(battle.Trace().Count(E::UpdateMeteor), 400);
    EXPECT_EQ(Updates(E::UpdateMeteor, castAt).back(), 140); // the last landing ends the shower
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
    const auto rise = battle.Trace().Of(E::CreateMeteor);
    EXPECT_EQ(*rise[0].position, Vector3(0, 5, 10)); // 5 above the boss
    EXPECT_EQ(battle.Trace().Of(E::RemoveMeteor)[3].int1, rise[3].int1);
}

// A rest shorter than a shower (the table check refuses it, a bundle may
// still hold it) makes two casts overlap: each shower raises, aims and lands
// its own ten meteors, and each lands its first one on the hero.
TEST_F(BossSkillsTest, OverlappingShowersEachLandTheirOwnMeteors) {
    auto& boss = Boss(501, {0, 0, 10}, 25);
    auto* shower = boss.skillRunner->GetSkillObject<MeteorShowerAscendance>().get();
    const int32_t first = Cast(boss);
    battle.Frames(62);
    const int32_t second = Cast(boss);
    battle.Frames(2);
    EXPECT_EQ(shower->RunningShowers(), 2u);
    battle.Frames(300);
    EXPECT_EQ(battle.Trace().Count(E::CreateMeteor), 20);
    EXPECT_EQ(battle.Trace().Count(E::CreateMeteorAim), 20);
    std::vector<int32_t> risen;
    std::vector<int32_t> landed;
    for (const auto& e : battle.Trace().Of(E::CreateMeteor)) {
        risen.push_back(e.int1);
    }
    for (const auto& e : battle.Trace().Of(E::RemoveMeteor)) {
        landed.push_back(e.int1);
    }
    std::sort(risen.begin(), risen.end());
    std::sort(landed.begin(), landed.end());
    EXPECT_EQ(landed, risen) << "every meteor lands, once";
    EXPECT_EQ(Updates(E::RemoveMeteor, first).front(), 86);
    EXPECT_EQ(Updates(E::RemoveMeteor, second).back(), 140);
    EXPECT_EQ(hero->unitData->Hp, 100 - 2 * 22);
    EXPECT_EQ(shower->RunningShowers(), 0u);
    EXPECT_EQ(shower->MeteorsInFlight(), 0u);
    EXPECT_EQ(shower->LiveSequenceCount(), 0u);
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
}

// A cast that finds nobody while two showers run stops them both: no meteor
// moves or lands afterwards.
TEST_F(BossSkillsTest, ACastWithoutATargetStopsEveryRunningShower) {
    auto& boss = Boss(501, {0, 0, 10}, 25);
    Cast(boss);
    battle.Frames(40);
    Cast(boss);
    battle.Frames(20);
    boss.unitData->PatrolRange = 5;
    Cast(boss);
    battle.Frames(2);
    battle.Trace().Clear();
    battle.Frames(300);
    EXPECT_EQ(battle.Trace().Count(E::UpdateMeteor) + battle.Trace().Count(E::RemoveMeteor), 0);
    EXPECT_EQ(boss.skillRunner->GetSkillObject<MeteorShowerAscendance>()->RunningShowers(), 0u);
    EXPECT_EQ(hero->unitData->Hp, 100);
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
}

// The first lands on the hero, the next four 3 to 6 off him in x and z, the
// sixth on the boss and the last four 5 to 8 off the boss; a seed repeats them.
TEST_F(BossSkillsTest, MeteorsLandOnTheHeroAroundHimOnTheBossAndAroundTheBoss) {
    const Vector3 bossPos{0, 0, 10};
    std::vector<Vector3> first;
    for (int run = 0; run < 2; ++run) {
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
        const int32_t castAt = Cast(Boss(501, bossPos, 25));
        (void)castAt;
        battle.Frames(80);
        std::vector<Vector3> aims;
        for (const auto& e : battle.Trace().Of(E::CreateMeteorAim)) {
            aims.push_back(*e.position);
        }
        ASSERT_EQ(aims.size(), 10u);
        EXPECT_EQ(aims[0], Vector3(0, 0, 0));
        EXPECT_EQ(aims[5], bossPos);
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9}) {
            const Vector3 base = i < 5 ? Vector3(0, 0, 0) : bossPos;
            const float lo = i < 5 ? 3.0f : 5.0f;
            const float hi = i < 5 ? 6.0f : 8.0f;
            EXPECT_GE(std::fabs(aims[i].x - base.x), lo) << i;
            EXPECT_LT(std::fabs(aims[i].x - base.x), hi + 1e-4f) << i;
            EXPECT_GE(std::fabs(aims[i].z - base.z), lo - 1e-4f) << i;
            EXPECT_LT(std::fabs(aims[i].z - base.z), hi + 1e-4f) << i;
            EXPECT_EQ(aims[i].y, 0.0f);
        }
        if (run == 0) {
            first = aims;
        } else {
            EXPECT_EQ(aims, first);
        }
    }
}

// BaseHarm 10 + 0.5 x Atk 25 = 22, for each landing within CircleRange
// (1.5 in the small set): here only the first, on the hero.
TEST_F(BossSkillsTest, AMeteorHurtsWithinItsCircleAndADefendingHeroBlocksIt) {
    auto& boss = Boss(501, {0, 0, 10}, 25);
    Cast(boss);
    battle.Frames(200);
    EXPECT_EQ(hero->unitData->Hp, 100 - 22);
    EXPECT_EQ(battle.Trace().Of(E::UnitAttacked).at(0).int1, 22);

    auto* meteor = boss.skillRunner->GetSkillObject<MeteorShowerAscendance>().get();
    struct Case {
        Vector3 landing;
        bool hits;
    };
    const Case cases[] = {{{1.5f, 0, 0}, true}, {{0, 0, -1.5f}, true}, {{1.51f, 0, 0}, false}};
    for (const Case& c : cases) {
        const int32_t hp = hero->unitData->Hp;
        meteor->HandleDamage(99, c.landing);
        EXPECT_EQ(hp - hero->unitData->Hp, c.hits ? 22 : 0) << c.landing.x << "," << c.landing.z;
    }
    hero->defenceStateTyp = DefenceStateTyp::Defence;
    battle.Trace().Clear();
    const int32_t hp = hero->unitData->Hp;
    meteor->HandleDamage(99, {0, 0, 0});
    EXPECT_EQ(hero->unitData->Hp, hp);
    EXPECT_EQ(battle.Trace().Count(E::UnitBlockAttack), 1);
}

TEST_F(BossSkillsTest, WithoutItsSkillRowAMeteorLandsHarmlesslyAndIsLoggedOnce) {
    tables.agentSkill.erase(tables.agentSkill.begin() + 1); // row 50101
    tables.LoadIntoTableMgr();
    engine::LogCapture log;
    auto& boss = Boss(501, {0, 0, 10}, 25);
    Cast(boss);
    battle.Frames(200);
    EXPECT_EQ(battle.Trace().Count(E::RemoveMeteor), 10);
    EXPECT_EQ(hero->unitData->Hp, 100);
    int logged = 0;
    for (const auto& line : log.Lines()) {
        logged += line.text.find("AgentSkill row 50101") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(logged, 1);
}

// The hero 20 units from the boss, standing still: the point starts 5 in
// front of him and walks 0.165 an update; the checks (updates 16, 19, ...,
// 313) see the previous update's point, and the beam reaches 0.5 beyond it,
// so the first check that hits is in update 31.
TEST_F(BossSkillsTest, TheLaserPointWalksToTheHeroAndTheBeamHitsOnceItReachesHim) {
    auto& boss = Boss(502, {0, 0, 20}, 1);
    const int32_t castAt = Cast(boss);
    const auto start = battle.Trace().Of(E::ShootLaser);
    ASSERT_EQ(start.size(), 1u); // at the cast
    EXPECT_EQ(start[0].long1, kBoss);
    EXPECT_EQ(*start[0].position, Vector3(0, 0, 5));
    battle.Frames(400);
    const auto shots = battle.Trace().Of(E::ShootLaser);
    ASSERT_EQ(shots.size(), 1u + 316u);
    EXPECT_NEAR(shots[1].position->z, 5 - 0.165f, 1e-5f);
    EXPECT_NEAR(shots[30].position->z, 5 - 30 * 0.165f, 1e-4f);
    EXPECT_EQ(*shots[31].position, Vector3(0, 0, 0)); // snapped within one step
    EXPECT_EQ(Updates(E::UnitAttacked, castAt).front(), 31);
    EXPECT_EQ(Updates(E::UnitAttacked, castAt), Every(31, 3, 95));
    EXPECT_EQ(hero->unitData->Hp, 5);
    EXPECT_EQ(Updates(E::StopLaser, castAt), (std::vector<int>{316}));
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
}

TEST_F(BossSkillsTest, TheBeamIsARectangleWithStrictEdges) {
    const Vector2 point{0, 0};
    const Vector2 boss{0, 10};
    struct Case {
        Vector3 at;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 5}, true},      // on the axis
        {{0.5f, 0, 5}, false},  // on a long edge
        {{0.4f, 0, 5}, true},   //
        {{0, 0, 10.4f}, true},  // 0.4 behind the boss
        {{0, 0, 10.6f}, false}, // 0.6 behind it
        {{0, 0, -0.4f}, true},  // 0.4 beyond the point
        {{0, 7, 5}, true},      // height does not count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaserSkill::IsInRectangle(point, boss, 0.5f, c.at), c.inside) << c.at.x << "," << c.at.z;
    }
    // The laser point on the boss: nothing is inside.
    for (const Vector3 at : {Vector3(0, 0, 10), Vector3(0.1f, 0, 10), Vector3(0, 0, 9.9f)}) {
        EXPECT_FALSE(LaserSkill::IsInRectangle(boss, boss, 0.5f, at));
    }
}

// A search that found nobody is kept for 0.5 s: a cast 0.3 s later is
// cancelled without a new look, one after 0.5 s looks again.
TEST_F(BossSkillsTest, TheTargetSearchIsCachedForHalfASecond) {
    auto& boss = Boss(502, {0, 0, 20}, 1);
    boss.unitData->PatrolRange = 10; // the hero is 20 away
    Cast(boss);
    battle.Frames(9); // 0.297 s
    boss.unitData->PatrolRange = 30;
    Cast(boss);
    EXPECT_EQ(battle.Trace().Count(E::ShootLaser), 0);
    battle.Frames(7); // 0.528 s since the search
    Cast(boss);
    EXPECT_EQ(battle.Trace().Count(E::ShootLaser), 1);
}

// A cast that finds nobody while a laser runs cancels it: StopLaser once,
// and the beam is gone.
TEST_F(BossSkillsTest, ACastWithoutATargetStopsTheRunningLaser) {
    auto& boss = Boss(502, {0, 0, 20}, 1);
    Cast(boss);
    battle.Frames(60);
    boss.unitData->PatrolRange = 10;
    battle.Trace().Clear();
    Cast(boss);
    EXPECT_EQ(battle.Trace().Count(E::StopLaser), 1);
    battle.Frames(300);
    EXPECT_EQ(battle.Trace().Count(E::ShootLaser), 0);
    EXPECT_EQ(battle.Trace().Count(E::StopLaser), 1);
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
}

// Two casts overlap; then a cast finds nobody. It cancels the newer laser,
// and the older one, left without a target, stops itself at its next update
// instead of reaching through the missing hero.
TEST_F(BossSkillsTest, AnOverlappingLaserLeftWithoutATargetStopsItself) {
    auto& boss = Boss(502, {0, 0, 20}, 1);
    auto* laser = boss.skillRunner->GetSkillObject<LaserSkill>().get();
    Cast(boss);
    battle.Frames(20);
    Cast(boss);
    battle.Frames(2);
    EXPECT_EQ(laser->LiveSequenceCount(), 2u);
    boss.unitData->PatrolRange = 10;
    battle.Frames(16); // past the cached search
    battle.Trace().Clear();
    Cast(boss);
    battle.Frames(3);
    EXPECT_EQ(battle.Trace().Count(E::StopLaser), 2);
    EXPECT_EQ(laser->LiveSequenceCount(), 0u);
    battle.Trace().Clear();
    battle.Frames(300);
    EXPECT_EQ(battle.Trace().Count(E::ShootLaser), 0);
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
}

// The boss leaves the battle with two lasers running: both stop with it and
// nothing hits afterwards.
TEST_F(BossSkillsTest, ABossThatLeavesTakesEveryRunningSequenceWithIt) {
    auto& boss = Boss(502, {0, 0, 20}, 1);
    Cast(boss);
    battle.Frames(40);
    Cast(boss);
    battle.Frames(40);
    ASSERT_EQ(battle.Scene().GetSkillSystem()->SkillUnits().size(), 2u);
    boss.BeAttacked(1000, hero);
    battle.Frame();
    EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
    const int32_t hp = hero->unitData->Hp;
    battle.Trace().Clear();
    battle.Frames(400);
    EXPECT_EQ(hero->unitData->Hp, hp);
    EXPECT_EQ(battle.Trace().Count(E::ShootLaser), 0);
}

// A damage skill whose sequence is bound to a record, as a skill may bind it.
class BoundSkill final : public DamageSkill {
public:
    std::shared_ptr<UnitBase> FindTarget() override { return nullptr; }
    void Start(const std::shared_ptr<const BattleAttributes>& record) {
        const std::shared_ptr<SkillSequence> running = StartSequence();
        running->AppendInterval(1.0f);
        running->Bind(record);
    }

protected:
    void InternalCast() override {}
};

// Ended by its binding check, a sequence goes back to the pool without its
// completion callables; it leaves its skill's list all the same, so stopping
// the skill later cannot abort the cast the record was handed to next.
TEST_F(BossSkillsTest, ASequenceEndedByItsBindingLeavesItsSkillBeforeItIsPooled) {
    BoundSkill skill;
    const auto record = std::make_shared<BattleAttributes>();
    record->YHp = 10;
    skill.Start(record);
    battle.Frame();
    EXPECT_EQ(skill.LiveSequenceCount(), 1u);
    record->YHp = 0;
    battle.Frames(2);
    EXPECT_EQ(skill.LiveSequenceCount(), 0u);

    int ran = 0;
    const std::shared_ptr<SkillSequence> next = SkillSequence::Sequence({});
    next->AppendInterval(0.1f);
    next->AppendCallback([&ran] { ++ran; });
    skill.OnDestroy();
    battle.Frames(10);
    EXPECT_EQ(ran, 1);
}

// The hero's frost strike (sword skill 1 only; nothing in the battle builds
// it): five hits of the hero's Atk on the monster it finds, in updates 1, 7,
// 13, 19 and 25 of its sequence.
TEST_F(BossSkillsTest, TheFrostStrikeHitsFiveTimesAFifthOfASecondApart) {
    for (const int32_t swordSkill : {1, 2}) {
        battle.StartEmpty();
        BattleProgress::Set(1, SwordValues{0, 0, swordSkill, 0}); // the battle's start resets it
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
        auto& monster = test::AddMonster(battle.Scene(), test::MonsterData(30, {0, 0, 3}));
        monster.unitData->Hp = 100;
        const std::unique_ptr<SkillRunner> runner = UnitSkillManager::InitUnitSkill(*hero);
        ASSERT_NE(runner, nullptr);
        if (swordSkill != 1) {
            EXPECT_TRUE(runner->GetAllSkills().empty());
            continue;
        }
        ASSERT_NE(runner->GetSkillObject<FrostbiteStrike>(), nullptr);
        const int32_t castAt = LogicTimeHelper::GetTimeNowMillis();
        runner->ManualCastSkill(runner->GetSkillByIndex(0), false);
        battle.Frames(40);
        std::vector<int> hits;
        for (const auto& e : battle.Trace().Of(E::UnitAttacked)) {
            if (e.long1 == 30) {
                hits.push_back((e.time - castAt) / kTick + 1);
                EXPECT_EQ(e.int1, 10);
            }
        }
        EXPECT_EQ(hits, (std::vector<int>{1, 7, 13, 19, 25}));
        EXPECT_EQ(monster.unitData->Hp, 100 - 5 * 10);
        EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
        runner->OnDestroy();
        runner->DisposeSkill();
    }
}

} // namespace
} // namespace bb
