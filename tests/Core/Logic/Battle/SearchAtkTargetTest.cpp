/*
 * Checks how units are picked as targets, by placing dummies in a battle scene and calling the
 * static searches, which find that scene through its global instance. No frames are run: a search
 * depends just on type, position, hit points and the order in which the group stores its units.
 * That order decides between several candidates, so the order of the AddDummy calls matters in
 * these tests. The last test covers the distance arithmetic, which needs no scene.
 */
#include "Core/Logic/Battle/SearchAtkTarget/SearchAtkTarget.h"

#include "Core/Logic/Battle/SearchAtkTarget/CalTargetPos.h"
#include "Core/Logic/BattleScene.h"
#include "support/BattleUnits.h"
#include "support/HeadlessBattle.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace bb {
namespace {

using test::AddDummy;
using test::BossData;
using test::MonsterData;

class SearchAtkTargetTest : public ::testing::Test {
protected:
    void SetUp() override { battle.StartEmpty(); }
    BattleScene& Scene() { return battle.Scene(); }
    // Turns "nothing found" into 0, an id the tests give to no unit.
    static int64_t IdOf(const std::shared_ptr<UnitBase>& unit) { return unit != nullptr ? unit->unitData->Id : 0; }

    test::HeadlessBattle battle{{}};
};

TEST_F(SearchAtkTargetTest, TheLastQualifyingUnitInStorageOrderWinsNotTheNearest) {
    AddDummy(Scene(), MonsterData(11, {1, 0, 0}));
    AddDummy(Scene(), MonsterData(12, {0, 0, 2}));
    AddDummy(Scene(), MonsterData(13, {-3, 0, 0}));
    AddDummy(Scene(), MonsterData(14, {9, 0, 0})); // out of range
    // Units 11, 12 and 13 are 1, 2 and 3 away. Each match replaces the one before, so 13 wins
    // although it is the farthest of them.
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchNearestTarget({}, 5, UnitType::Enemy)), 13);
}

TEST_F(SearchAtkTargetTest, RangesAreStrictAndTheDeadAreNeverFound) {
    AddDummy(Scene(), MonsterData(11, {1, 0, 0}));
    AddDummy(Scene(), MonsterData(12, {5, 0, 0})).unitData->Hp = 30;
    AddDummy(Scene(), MonsterData(13, {2, 0, 0})).unitData->Hp = 0;
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchNearestTarget({}, 5, UnitType::Enemy)), 11); // 12 exactly at 5, 13 dead
    // Now 12 at distance 5 is inside and, stored after 11, replaces it.
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchNearestTarget({}, 5.001f, UnitType::Enemy)), 12);
    EXPECT_EQ(SearchAtkTarget::SearchNearestTarget({}, 1, UnitType::Enemy), nullptr);
}

TEST_F(SearchAtkTargetTest, WithoutARunningSceneOrGroupNothingIsFound) {
    EXPECT_EQ(SearchAtkTarget::SearchPlayer({}, 100), nullptr); // no hero registered
    Scene().allUnits.Clear();
    AddDummy(Scene(), MonsterData(11, {1, 0, 0})); // no group: not registered at all
    EXPECT_EQ(SearchAtkTarget::SearchMonster({}, 100), nullptr);
    BattleScene::SetInstance(nullptr);
    // Starts with an entry so that the result proves the list is emptied even when there is no
    // scene to search.
    std::vector<std::shared_ptr<UnitBase>> hits{nullptr};
    SearchAtkTarget::SearchAoeEnemy({}, 100, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(SearchAtkTargetTest, TheHeroLooksForBossesFirst) {
    AddDummy(Scene(), MonsterData(11, {1, 0, 0}));
    AddDummy(Scene(), BossData(21, {4, 0, 0}, 301));
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchMonster({}, 5)), 21);
    // With range 3 the boss at 4 is out of reach, and the search falls back to monsters.
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchMonster({}, 3)), 11);
}

TEST_F(SearchAtkTargetTest, AnAreaHitReachesOneBossAndEveryMonsterInRange) {
    AddDummy(Scene(), BossData(21, {1, 0, 0}, 301));
    AddDummy(Scene(), BossData(22, {0, 0, 1}, 302));
    AddDummy(Scene(), MonsterData(11, {2, 0, 0}));
    AddDummy(Scene(), MonsterData(12, {0, 0, 9}));
    AddDummy(Scene(), MonsterData(13, {-1, 0, 0}));
    std::vector<std::shared_ptr<UnitBase>> hits;
    SearchAtkTarget::SearchAoeEnemy({}, 3, hits);
    std::vector<int64_t> ids;
    for (const auto& unit : hits) {
        ids.push_back(IdOf(unit));
    }
    // The boss comes first, and of two in range the later stored one, 22. Then the monsters follow
    // in storage order; 12 is 9 away and drops out.
    EXPECT_EQ(ids, (std::vector<int64_t>{22, 11, 13}));

    SearchAtkTarget::SearchAoeEnemy({50, 0, 0}, 3, hits);
    ASSERT_EQ(hits.size(), 1u);
    // The boss entry is written even when none is in range, so a caller must expect null in the
    // list. The previous hits are gone.
    EXPECT_EQ(hits[0], nullptr);
}

// A new unit takes the place of the unit most recently removed from its
// group, so after removing P, Q, R the next X, Y, Z are walked as Z, Y, X, and
// the search (last in that order) picks X.
TEST_F(SearchAtkTargetTest, FreedPlacesAreReusedMostRecentFirstAndDecideTheTarget) {
    for (int64_t id : {31, 32, 33}) {
        AddDummy(Scene(), MonsterData(id, {100, 0, 0}));
    }
    for (int64_t id : {31, 32, 33}) {
        Scene().RemoveMonster(id);
    }
    Scene().RemoveUnit();
    for (int64_t id : {41, 42, 43}) {
        AddDummy(Scene(), MonsterData(id, {1, 0, 0}));
    }
    std::vector<int64_t> walk;
    for (const auto& [id, unit] : *Scene().GetGroup(UnitType::Enemy)) {
        walk.push_back(id);
    }
    // 41 takes the place of 33, 42 that of 32 and 43 that of 31, which reverses the walk.
    EXPECT_EQ(walk, (std::vector<int64_t>{43, 42, 41}));
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchPlayer({}, 5)), 0);
    EXPECT_EQ(IdOf(SearchAtkTarget::SearchNearestTarget({}, 5, UnitType::Enemy)), 41);
}

TEST_F(SearchAtkTargetTest, StrikingDistanceAddsBothBodies) {
    EXPECT_FLOAT_EQ(CalTargetPos::StopDis(1.5f, 0.5f, 0.75f), 2.75f);
    // The vector has length 5; taking off 2 leaves 3/5 of it.
    const Vector3 shorter = CalTargetPos::SubtractLength({3, 0, 4}, 2);
    EXPECT_NEAR(shorter.x, 1.8f, 1e-5);
    EXPECT_NEAR(shorter.z, 2.4f, 1e-5);
    // Taking off more than the length is not clamped: 5 - 7 = -2 gives a factor of -2/5, and the
    // vector points the other way.
    const Vector3 turned = CalTargetPos::SubtractLength({3, 0, 4}, 7);
    EXPECT_NEAR(turned.x, -1.2f, 1e-5);
    EXPECT_NEAR(turned.z, -1.6f, 1e-5);
}

} // namespace
} // namespace bb
