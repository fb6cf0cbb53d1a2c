// An enemy can leave the battle in any state it reaches: released while it
// pursues, swings, waits, casts or rests, it ends its state (the exit of an
// attack resets the attack's parts, a rest's exit stops the rest's hint) and
// never acts again. The sanitizer build traps any reach into a part that was
// released first.
#include "Core/Logic/Battle/Boss/BossUnit.h"
#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"
#include "Core/Logic/Battle/Monster/MonsterUnit.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "support/BattleTables.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace bb {
namespace {

using E = EEventType;

constexpr int64_t kEnemy = 60;

// The state-type id of a unit's machine (the kinds share the numbering:
// 1 pursue, 2 idle, 3 death, 4 attack, 5 wait-attack, 6 wait or rest).
template <class Unit>
int StateOf(const UnitBase& unit) {
    const auto& kind = static_cast<const Unit&>(unit);
    const auto* state = kind.fsm != nullptr ? kind.fsm->CurrentState() : nullptr;
    return state != nullptr ? static_cast<int>(state->StateType()) : 0;
}

template <class Unit>
UnitBase& Add(BattleScene& scene, std::shared_ptr<UnitData> data) {
    auto unit = std::make_shared<Unit>();
    scene.RegisterUnit(unit, std::move(data));
    return *unit;
}

struct Kind {
    std::string name;
    UnitType group;
    std::function<UnitBase&(BattleScene&)> add;
    int (*state)(const UnitBase&);
};

std::shared_ptr<UnitData> Boss(int32_t configId, Vector3 pos) {
    auto data = test::BossData(kEnemy, pos, configId);
    data->SkillId = configId > 500 ? 1 : 0;
    data->AttackType = configId > 500 ? AttackType::Skill : data->AttackType;
    data->PatrolRange = 30;
    data->Hp = data->MaxHP = 100000;
    return data;
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"monster", UnitType::Enemy,
         [](BattleScene& s) -> UnitBase& {
             return Add<MonsterUnit>(s, test::MonsterData(kEnemy, {0, 0, 2}));
         },
         StateOf<MonsterUnit>},
        {"boss", UnitType::Boss,
         [](BattleScene& s) -> UnitBase& {
             return Add<BossUnit>(s, Boss(301, {0, 0, 2}));
         },
         StateOf<BossUnit>},
        {"freezing boss", UnitType::Boss,
         [](BattleScene& s) -> UnitBase& {
             return Add<FrozenBossUnit>(s, Boss(401, {0, 0, 2}));
         },
         StateOf<FrozenBossUnit>},
        {"meteor boss", UnitType::Boss,
         [](BattleScene& s) -> UnitBase& {
             return Add<SkillBossUnit>(s, Boss(501, {0, 0, 2}));
         },
         StateOf<SkillBossUnit>},
        {"laser boss", UnitType::Boss,
         [](BattleScene& s) -> UnitBase& {
             return Add<SkillBossUnit>(s, Boss(502, {0, 0, 2}));
         },
         StateOf<SkillBossUnit>},
    };
    return kinds;
}

class UnitReleaseTest : public ::testing::Test {
protected:
    void SetUp() override { test::BattleTables().LoadIntoTableMgr(); }
    void TearDown() override { TableMgr::ResetInstanceForTest(); }

    // A hero that never strikes, with hit points to spare, and the enemy.
    static UnitBase& Start(test::HeadlessBattle& battle, const Kind& kind) {
        battle.StartEmpty();
        auto hero = test::HeroData(1, {0, 0, 0});
        hero->Hp = hero->MaxHP = 100000;
        test::AddHero(battle.Scene(), hero);
        return kind.add(battle.Scene());
    }

    // The first frame of each state the enemy goes through in its first
    // 20 s, and the frame right after its first hit or cast.
    static std::map<std::string, int> Moments(const Kind& kind) {
        test::HeadlessBattle battle(test::HeadlessBattle::StandStill());
        UnitBase& unit = Start(battle, kind);
        std::map<std::string, int> moments;
        for (int frame = 0; frame < 20 * 30; ++frame) {
            moments.try_emplace("state " + std::to_string(kind.state(unit)), frame);
            const int acted = battle.Trace().Count(E::BeforeAttacked) + battle.Trace().Count(E::ShootLaser) +
                              battle.Trace().Count(E::CreateMeteor);
            if (acted > 0) {
                moments.try_emplace("after its first hit or cast", frame);
            }
            battle.Frame();
        }
        return moments;
    }
};

TEST_F(UnitReleaseTest, AnEnemyReleasedInAnyStateItReachesEndsThatStateAndNeverActsAgain) {
    for (const Kind& kind : Kinds()) {
        const std::map<std::string, int> moments = Moments(kind);
        EXPECT_TRUE(moments.contains("state 4")) << kind.name << " never attacked";
        EXPECT_TRUE(moments.contains("after its first hit or cast")) << kind.name;
        for (const auto& [moment, frame] : moments) {
            SCOPED_TRACE(kind.name + ", " + moment);
            test::HeadlessBattle battle(test::HeadlessBattle::StandStill());
            UnitBase& unit = Start(battle, kind);
            battle.Frames(frame);
            const int state = kind.state(unit);
            const std::shared_ptr<UnitBase> kept = *battle.Scene().GetGroup(kind.group)->Find(kEnemy);
            battle.Scene().RecordRemoveUnit(kind.group, kEnemy);
            battle.Trace().Clear();
            battle.Frame();

            EXPECT_EQ(kind.state(*kept), 0) << "the machine is released";
            EXPECT_EQ(battle.Scene().GetGroup(kind.group)->Find(kEnemy), nullptr);
            if (kind.state == StateOf<SkillBossUnit> && state == 6) {
                EXPECT_EQ(battle.Trace().Count(E::StopAtkTips), 1) << "the rest's exit ran";
            }
            kept->Update();
            battle.Trace().Clear();
            battle.Frames(12 * 30);
            for (const E type : {E::UnitAttack, E::UnitAttackProgress, E::UnitSkillProgress, E::ShootLaser,
                                 E::UpdateMeteor, E::UnitWalk}) {
                for (const auto& e : battle.Trace().Of(type)) {
                    EXPECT_NE(e.long1, kEnemy) << static_cast<int>(type);
                }
            }
            EXPECT_EQ(battle.Trace().Count(E::UpdateMeteor) + battle.Trace().Count(E::BeforeAttacked), 0);
            EXPECT_FALSE(battle.Scene().GetPlayer()->fsm->IsIn(PlayerStateType::FreezeState)) << "the freeze ran out";
        }
    }
}

} // namespace
} // namespace bb
