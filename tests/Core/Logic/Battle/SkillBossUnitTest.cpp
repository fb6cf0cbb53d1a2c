#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"

#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/LaserSkill.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/MeteorShowerAscendance.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Model/TableMgr/TableMgr.h"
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
using K = SkillBossStateType;

constexpr int64_t kBoss = 60;
// An agent with a skill swing row (50301: 500 ms beyond the swing) but no
// skills, so the series and rests run without meteors or beams.
constexpr int32_t kPlainAgent = 503;

// The hero at the origin and a skill boss at striking distance; a swing of
// 1000 ms whose cast comes at 400, ending 500 ms later than the swing (1500),
// then AtkWaitTime 500 between the attacks of a series.
class SkillBossUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::BattleTables().LoadIntoTableMgr();
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    }
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    SkillBossUnit& Boss(int32_t configId, int32_t skillTimes, int32_t afterSkillTime, Vector3 pos = {0, 0, 2}) {
        auto data = test::BossData(kBoss, pos, configId);
        data->SkillId = 1;
        data->SkillTimes = skillTimes;
        data->AfterSkillTime = afterSkillTime;
        data->Atk = 1;
        return test::AddSkillBoss(battle.Scene(), data);
    }
    void FramesUntil(const std::function<bool()>& done, int max = 900) {
        ASSERT_TRUE(battle.FramesUntil(done, max)) << "not reached after " << max << " frames";
    }
    // 'A' for an attack start, 'R' for a rest, in order.
    std::string Series() {
        std::string series;
        for (const auto& e : battle.Trace().Events()) {
            if (e.long1 == kBoss && e.type == E::UnitAttack) {
                series += 'A';
            } else if (e.long1 == kBoss && e.type == E::PlayAtkTips) {
                series += 'R';
            }
        }
        return series;
    }
    std::vector<int32_t> TimesOf(E type) {
        std::vector<int32_t> times;
        for (const auto& e : battle.Trace().Of(type)) {
            if (e.long1 == kBoss) {
                times.push_back(e.time);
            }
        }
        return times;
    }

    test::HeadlessBattle battle{test::HeadlessBattle::StandStill()};
    PlayerUnit* hero = nullptr;
};

TEST_F(SkillBossUnitTest, BeforeTheFirstJoystickMoveItNeitherWalksNorAttacks) {
    auto level = std::make_shared<BattleLevelManager>();
    BattleLevelManager::SetInstance(level);
    auto& boss = Boss(kPlainAgent, 1, 0);
    battle.Frames(30);
    EXPECT_TRUE(boss.fsm->IsIn(K::PursueState));
    EXPECT_EQ(battle.Trace().Count(E::UnitUpdateMoveTarget), 0);
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 0);
    level->IsFirstMove = false;
    battle.Frame();
    // From the next step: the walk order and, at striking distance, the
    // attack at once (no wait).
    EXPECT_EQ(battle.Trace().TypesOf({E::UnitUpdateMoveTarget, E::UnitStopMove, E::UnitRotate, E::UnitAttack}),
              (std::vector<E>{E::UnitUpdateMoveTarget, E::UnitStopMove, E::UnitRotate, E::UnitAttack}));
    EXPECT_TRUE(boss.fsm->IsIn(K::AttackState));
    EXPECT_EQ(boss.skillTimes, 1);
}

// Series of SkillTimes attacks, AtkWaitTime apart, each followed by a rest;
// with 0 or 1 a rest after every attack. The rest ends in an attack.
TEST_F(SkillBossUnitTest, AttacksComeInSeriesOfSkillTimesEachFollowedByARest) {
    struct Case {
        int32_t skillTimes;
        int32_t afterSkillTime;
        const char* series;
    };
    const Case cases[] = {
        {3, 2000, "AAARAAAR"},
        {1, 700, "ARARARAR"},
        {0, 0, "ARARARAR"},
    };
    for (const Case& c : cases) {
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
        Boss(kPlainAgent, c.skillTimes, c.afterSkillTime);
        FramesUntil([&] { return Series().size() >= 8; }, 2000);
        EXPECT_EQ(Series().substr(0, 8), c.series) << c.skillTimes;
        // A rest lasts AfterSkillTime: from its entry to the first step at or after its end.
        const std::vector<int32_t> rests = TimesOf(E::PlayAtkTips);
        const std::vector<int32_t> stops = TimesOf(E::StopAtkTips);
        ASSERT_FALSE(stops.empty());
        EXPECT_GE(stops[0] - rests[0], c.afterSkillTime);
        EXPECT_LT(stops[0] - rests[0], c.afterSkillTime + 33 + 1) << c.skillTimes;
    }
    // Within a series: end at 1500 after the start, then the 500 ms wait.
    battle.StartEmpty();
    hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
    Boss(kPlainAgent, 3, 2000);
    FramesUntil([&] { return Series().size() >= 3; }, 300);
    const std::vector<int32_t> starts = TimesOf(E::UnitAttack);
    EXPECT_EQ(starts, (std::vector<int32_t>{0, 2046, 4092})); // 1500 falls between ticks: 1518, + 500
}

TEST_F(SkillBossUnitTest, ARestReportsItsProgressAndEndsInAnAttack) {
    Boss(kPlainAgent, 1, 100);
    FramesUntil([&] { return battle.Trace().Count(E::StopAtkTips) == 1; });
    battle.Frame();
    const std::vector<E> order =
        battle.Trace().TypesOf({E::UnitSkillProgress, E::UnitIdle, E::PlayAtkTips, E::UnitSleepProgress, E::StopAtkTips,
                                E::UnitRotate, E::UnitAttack});
    // The rest's entry (inside the attack's end, whose progress then goes
    // back to 0), steps of 33, 66, 99, then at 132 its last report and 0,
    // the exit and the next attack.
    const std::vector<E> rest(order.end() - 12, order.end());
    EXPECT_EQ(rest,
              (std::vector<E>{E::UnitIdle, E::PlayAtkTips, E::UnitSkillProgress, E::UnitSleepProgress,
                              E::UnitSleepProgress, E::UnitSleepProgress, E::UnitSleepProgress, E::UnitSleepProgress,
                              E::StopAtkTips, E::UnitRotate, E::UnitAttack, E::UnitSkillProgress}));
    std::vector<int32_t> sleep;
    for (const auto& e : battle.Trace().Of(E::UnitSleepProgress)) {
        sleep.push_back(e.int1);
    }
    EXPECT_EQ(sleep, (std::vector<int32_t>{33, 66, 99, 132, 0}));
}

TEST_F(SkillBossUnitTest, WhenTheHeroDiesDuringARestTheBossGoesIdleForGood) {
    auto& boss = Boss(kPlainAgent, 1, 5000);
    FramesUntil([&] { return boss.fsm->IsIn(K::WaitState); });
    battle.Trace().Clear();
    hero->unitData->Hp = 0;
    battle.Frame();
    EXPECT_EQ(battle.Trace().TypesOf({E::StopAtkTips, E::UnitIdle}), (std::vector<E>{E::StopAtkTips, E::UnitIdle}));
    battle.Frames(200);
    EXPECT_TRUE(boss.fsm->IsIn(K::IdleState));
    EXPECT_EQ(battle.Trace().Count(E::UnitAttack), 0);
}

TEST_F(SkillBossUnitTest, ASkillBossWithoutSkillsKeepsItsTimingAndIsLoggedOnce) {
    engine::LogCapture log;
    auto& boss = Boss(kPlainAgent, 1, 0);
    EXPECT_EQ(boss.skillRunner, nullptr);
    battle.Frames(300);
    EXPECT_GE(battle.Trace().Count(E::UnitAttack), 4);
    int logged = 0;
    for (const auto& line : log.Lines()) {
        logged += line.text.find("no skill runner") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(logged, 1);
}

TEST_F(SkillBossUnitTest, TheRunnersFollowTheConfigurationId) {
    auto& meteor = Boss(501, 1, 0, {0, 0, 30});
    ASSERT_NE(meteor.skillRunner, nullptr);
    EXPECT_NE(meteor.skillRunner->GetSkillObject<MeteorShowerAscendance>(), nullptr);
    battle.StartEmpty();
    auto& laser = Boss(502, 1, 0, {0, 0, 30});
    ASSERT_NE(laser.skillRunner, nullptr);
    EXPECT_NE(laser.skillRunner->GetSkillObject<LaserSkill>(), nullptr);
    EXPECT_EQ(laser.skillRunner->GetAllSkills().size(), 1u);
}

// Release stops the boss's skills: a running laser is told to stop twice
// (its cancel, then its release), an idle one once; the meteor boss's
// release stops the shower once either way. Nothing it started runs on.
TEST_F(SkillBossUnitTest, ReleaseStopsTheSkillsAndEverySequenceTheBossStarted) {
    struct Case {
        int32_t configId;
        bool casting;
        int stopLaser;
        int stopMeteor;
    };
    const Case cases[] = {{502, true, 2, 0}, {502, false, 1, 0}, {501, true, 0, 1}, {501, false, 0, 1}};
    for (const Case& c : cases) {
        battle.StartEmpty();
        hero = &test::AddHero(battle.Scene(), test::HeroData(1, {0, 0, 0}));
        auto& boss = Boss(c.configId, 1, 0);
        if (c.casting) {
            FramesUntil([&] {
                return battle.Trace().Count(E::UnitSkillProgress) > 0 &&
                       !battle.Scene().GetSkillSystem()->SkillUnits().empty();
            });
        }
        battle.Trace().Clear();
        const int32_t hp = hero->unitData->Hp;
        boss.BeAttacked(1000, hero);
        battle.Frame(); // the removal at the end of the tick releases it
        EXPECT_EQ(battle.Trace().Count(E::StopLaser), c.stopLaser) << c.configId << c.casting;
        EXPECT_EQ(battle.Trace().Count(E::StopMeteor), c.stopMeteor) << c.configId << c.casting;
        EXPECT_TRUE(battle.Scene().GetSkillSystem()->SkillUnits().empty());
        battle.Trace().Clear();
        battle.Frames(400);
        EXPECT_EQ(battle.Trace().Count(E::ShootLaser) + battle.Trace().Count(E::UpdateMeteor), 0);
        EXPECT_EQ(hero->unitData->Hp, hp);
    }
}

} // namespace
} // namespace bb
