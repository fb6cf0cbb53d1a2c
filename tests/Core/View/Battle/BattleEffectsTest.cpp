// The battle's effects that belong to no unit: coin pop-ups, meteors and the
// arena with its sky.
#include "Core/Model/ConfigScripts/LevelMap.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/Common/Vector3.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Battle/KillCoin/KillCoin.h"
#include "Core/View/Battle/KillCoin/KillCoinController.h"
#include "Core/View/Battle/KillCoin/KillCoinItem.h"
#include "Core/View/Battle/Map/MapViewManager.h"
#include "Core/View/Battle/Skill/MeteorViewController.h"
#include "Engine/Assets/Material.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/World/Navigation.h"
#include "Engine/World/RenderSettings.h"
#include "Engine/World/WorldLabel.h"
#include "Engine/World/WorldSprite.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace bb {
namespace {

class BattleEffects : public support::GameTest {
protected:
    static EventMgr& Bus() { return EventMgr::Instance(); }
    // A key without a pool counts as zero idle copies, so tests can ask before anything was handed
    // out. The lookup uses FindPool because GetObject would create the pool.
    static std::size_t Idle(const std::string& key) {
        const TemplatePool* pool = TemplatePoolMgr::Instance().FindPool(key);
        return pool != nullptr ? pool->IdleCount() : 0;
    }
    static int Playing(const std::string& clip) {
        int count = 0;
        for (const auto& ref : AudioMgr::Instance().MultipleAudios()) {
            // The whole chain up to the comparison is the condition of the ?: operator, so a
            // source adds 1 only when its reference is alive, it is playing, and its clip has this
            // name.
            count += ref && ref->IsPlaying() && ref->Clip() && ref->Clip()->Name() == clip ? 1 : 0;
        }
        return count;
    }
};

TEST_F(BattleEffects, EachKilledEnemysCoinsRiseAndAreGivenBackASecondLater) {
    KillCoinController coins;
    coins.Init();
    support::BusRecorder bus;
    bus.Listen({EEventType::ReleaseKillCoin});
    // This call uses up one id itself, so the first coin gets the next one. The checks below hold
    // only while nothing else draws an id in between.
    const int firstId = IDUtils::GenerateUId() + 1;
    for (int i = 0; i < 3; ++i) {
        // Coin i stands at x = i and shows 15 + i, so both can be worked out again from its id:
        // the third has id firstId + 2, x = 2 and the text "+ 17".
        Bus().Dispatch(EEventType::CreateKillCoin, Boxed(Vector3(static_cast<float>(i), 0, 10)), int32_t{15 + i});
    }
    ASSERT_EQ(coins.KillCoins()->size(), 3u);
    int id = firstId;
    for (const auto& [coinId, coin] : *coins.KillCoins()) {
        EXPECT_EQ(coinId, id++) << "consecutive ids from the shared counter";
        KillCoinItem* item = coin->Item();
        EXPECT_EQ(item->GetNode().Parent(), nullptr) << "at the top of the scene";
        EXPECT_EQ(item->CoinNumText()->Text(), "+ " + std::to_string(15 + coinId - firstId));
        EXPECT_FLOAT_EQ(item->GetNode().Position().x, static_cast<float>(coinId - firstId));
    }
    // Kept across the release: the item goes back to its pool and isn't destroyed, so the pointer
    // can still be read afterwards.
    KillCoinItem* first = coins.KillCoins()->begin()->second->Item();
    Frames(15);
    EXPECT_NEAR(first->MovePoint()->LocalPosition().y, 1.0f, 0.07f);
    // Half a second into a fade of 1.5 s, alpha is 1 - 0.5 / 1.5, about 0.67. One frame changes it
    // by about 0.022, so the tolerance allows roughly one frame of drift.
    EXPECT_NEAR(first->CoinIcon()->Color().a, 1.0f - 0.5f / 1.5f, 0.03f);
    // 31 frames in all, just past the one second after which a coin is given back. The fade is cut
    // off there, at 1 - 1 / 1.5 = 1/3.
    Frames(16);
    EXPECT_EQ(bus.Count(EEventType::ReleaseKillCoin), 3);
    EXPECT_TRUE(coins.KillCoins()->empty());
    EXPECT_EQ(Idle(KillCoin::KillCoinItemResPath), 3u);
    EXPECT_NEAR(first->CoinIcon()->Color().a, 1.0f / 3.0f, 0.03f) << "the fade is never finished";
    // Runs past the point where the 1.5 s fade would have ended, so a tween left alive would have
    // had time to raise a second event.
    Frames(30);
    EXPECT_EQ(bus.Count(EEventType::ReleaseKillCoin), 3) << "the killed tweens raise nothing more";

    // The pool has idle items, and the one handed out was left faded and raised. Alpha 1 and
    // height 0 show that both are reset on reuse.
    Bus().Dispatch(EEventType::CreateKillCoin, Boxed(Vector3(0, 0, 0)), int32_t{5});
    KillCoinItem* again = coins.KillCoins()->begin()->second->Item();
    EXPECT_FLOAT_EQ(again->CoinIcon()->Color().a, 1.0f) << "a reused pop-up starts over";
    EXPECT_FLOAT_EQ(again->MovePoint()->LocalPosition().y, 0.0f);
    coins.Release();
}

TEST_F(BattleEffects, LeavingTheBattleGivesBackTheCoinsStillRising) {
    KillCoinController coins;
    coins.Init();
    Bus().Dispatch(EEventType::CreateKillCoin, Boxed(Vector3(0, 0, 0)), int32_t{5});
    Bus().Dispatch(EEventType::CreateKillCoin, Boxed(Vector3(1, 0, 0)), int32_t{6});
    Frames(10);
    support::BusRecorder bus;
    bus.Listen({EEventType::ReleaseKillCoin});
    // Gives the items back directly and raises no ReleaseKillCoin event, and the collection itself
    // is dropped, so KillCoins() holds no value afterwards. The 60 frames that follow would expose
    // tweens still running.
    coins.Release();
    EXPECT_FALSE(coins.KillCoins().has_value());
    EXPECT_EQ(Idle(KillCoin::KillCoinItemResPath), 2u);
    Frames(60);
    EXPECT_EQ(bus.Count(EEventType::ReleaseKillCoin), 0);
    Bus().Dispatch(EEventType::CreateKillCoin, Boxed(Vector3(1, 0, 0)), int32_t{6});
    // A controller still subscribed would have taken an item from the pool and left 1 idle.
    EXPECT_EQ(Idle(KillCoin::KillCoinItemResPath), 2u) << "no longer listening";
}

TEST_F(BattleEffects, MeteorsFlyLandAndStopWithImpactsAndSounds) {
    MeteorViewController meteors;
    meteors.Init();
    for (int id = 11; id <= 13; ++id) {
        Bus().Dispatch(EEventType::CreateMeteor, int32_t{id}, Boxed(Vector3(0, 5, static_cast<float>(id))));
    }
    EXPECT_EQ(meteors.MeteorViews().size(), 3u);
    EXPECT_EQ(Playing(MeteorViewController::kFallSound), 3);
    Bus().Dispatch(EEventType::UpdateMeteor, int32_t{12}, Boxed(Vector3(1, 9.5f, 12)));
    EXPECT_EQ(meteors.MeteorViews().at(12)->Position(), glm::vec3(1, 9.5f, 12));
    // No meteor has this id; the update is ignored and must not create one.
    Bus().Dispatch(EEventType::UpdateMeteor, int32_t{99}, Boxed(Vector3(1, 1, 1)));
    Bus().Dispatch(EEventType::CreateMeteorAim, Boxed(Vector3(1, 0, 12)));
    const TemplatePool* aims = TemplatePoolMgr::Instance().FindPool(MeteorViewController::MeteorAimResPath);
    ASSERT_NE(aims, nullptr);
    EXPECT_TRUE(aims->IsOnUse());

    Bus().Dispatch(EEventType::RemoveMeteor, int32_t{11});
    EXPECT_EQ(meteors.MeteorViews().count(11), 0u);
    EXPECT_EQ(Playing(MeteorViewController::kImpactSound), 1);
    // The id has already left the map, so the second removal finds nothing and starts no further
    // impact.
    Bus().Dispatch(EEventType::RemoveMeteor, int32_t{11});
    EXPECT_EQ(Playing(MeteorViewController::kImpactSound), 1) << "a meteor lands once";

    Bus().Dispatch(EEventType::StopMeteor);
    EXPECT_TRUE(meteors.MeteorViews().empty());
    // One impact from the earlier removal plus one for each of the two meteors still flying.
    EXPECT_EQ(Playing(MeteorViewController::kImpactSound), 3) << "every trail still shown lands";
    EXPECT_EQ(Idle(MeteorViewController::MeteorResPath), 3u);
    // Gives the aim marker and the impacts time to finish and return to their pools by themselves;
    // nothing in the test returns them.
    Frames(150);
    EXPECT_FALSE(aims->IsOnUse()) << "the aim marker ends itself";
    EXPECT_EQ(Idle(MeteorViewController::MeteorBoomResPath), 3u) << "so do the impacts";
    meteors.Release();
    Bus().Dispatch(EEventType::CreateMeteor, int32_t{20}, Boxed(Vector3(0, 5, 0)));
    EXPECT_TRUE(meteors.MeteorViews().empty());
}

// Release treats a flying meteor as StopMeteor does: its trail goes back to the pool and an impact
// sounds, so leaving early loses no pooled copy.
TEST_F(BattleEffects, ReleasingTheMeteorsLandsTheTrailsStillShown) {
    MeteorViewController meteors;
    meteors.Init();
    Bus().Dispatch(EEventType::CreateMeteor, int32_t{1}, Boxed(Vector3(0, 5, 0)));
    meteors.Release();
    EXPECT_EQ(Idle(MeteorViewController::MeteorResPath), 1u);
    EXPECT_EQ(Playing(MeteorViewController::kImpactSound), 1);
}

TEST_F(BattleEffects, TheArenaOfALevelIsPlacedWithItsSky) {
    const LevelMap* row = TableMgr::Instance().GetLevelMap(1);
    ASSERT_NE(row, nullptr);
    MapViewManager maps;
    maps.InitMap(1);
    ASSERT_NE(maps.Map(), nullptr);
    EXPECT_EQ(maps.Map()->Name(), row->MapRes);
    EXPECT_EQ(maps.Map()->Position(), glm::vec3(1.1f, 0.0f, 25.0f));
    // Euler angles read back in the range from 0 to 360, so a yaw of -86.46 shows as 273.54.
    EXPECT_NEAR(maps.Map()->EulerAngles().y, 360.0f - 86.46f, 0.01f);
    EXPECT_EQ(maps.BossMap(), nullptr) << "level 1 has no boss area";
    EXPECT_EQ(engine::RenderSettings::Sky().Name(), row->SkyboxRes);
    ASSERT_NE(engine::Navigation::Mesh(), nullptr);
    for (const glm::vec3 spot :
         {glm::vec3(0, 0, 0), glm::vec3(-5, 0, 5), glm::vec3(9, 0, 60), glm::vec3(3.5f, 0, 61.5f)}) {
        // A spot counts as walkable when the navigation mesh has a point within 0.5 of it, so
        // small height differences don't matter.
        const auto onMesh = engine::Navigation::Mesh()->NearestPoint(spot, 0.5f);
        EXPECT_TRUE(onMesh.has_value()) << "walkable: " << spot.x << "," << spot.z;
    }
    // The map goes back to the pool under its resource key and the stored path is cleared. That
    // makes a second release do nothing, where returning the same node twice would spoil the idle
    // count.
    maps.ReleaseMap();
    EXPECT_EQ(Idle(row->MapRes), 1u);
    EXPECT_EQ(maps.BaseMapResPath(), "");
    maps.ReleaseMap();
    EXPECT_EQ(Idle(row->MapRes), 1u) << "a second release gives back nothing";
}

TEST_F(BattleEffects, ALevelWithABossAreaGetsBothParts) {
    int level = 0;
    // Takes the first level whose row names a boss map, so the test follows the table instead of a
    // fixed level number. The assertion after the loop stops the test if there is none.
    for (const auto& row : TableMgr::Instance().TbLevelMap()->DataList()) {
        if (!row->BossMapRes.empty()) {
            level = row->Id;
            break;
        }
    }
    ASSERT_GT(level, 0);
    MapViewManager maps;
    maps.InitMap(level);
    ASSERT_NE(maps.BossMap(), nullptr);
    EXPECT_EQ(maps.BossMap()->Position(), glm::vec3(6.0f, 2.58f, 112.7f));
    // The first two spots lie further along z, towards the boss part; the last is one that the
    // level without a boss area has as well, so one mesh has to cover both parts.
    for (const glm::vec3 spot : {glm::vec3(5, 0, 90), glm::vec3(8, 0, 130), glm::vec3(3.5f, 0, 61.5f)}) {
        EXPECT_TRUE(engine::Navigation::Mesh()->NearestPoint(spot, 0.5f).has_value())
            << "walkable: " << spot.x << "," << spot.z;
    }
    maps.ReleaseMap();
    // The boss part is pooled under its own key, apart from the base map.
    EXPECT_EQ(Idle(TableMgr::Instance().GetLevelMap(level)->BossMapRes), 1u);
}

// A level number missing from the table is not fatal: InitMap logs it and places the default map,
// so Map() is still set.
TEST_F(BattleEffects, ALevelWithoutAMapRowIsFoughtOnTheDefaultArena) {
    engine::LogCapture log;
    MapViewManager maps;
    maps.InitMap(999);
    ASSERT_NE(maps.Map(), nullptr);
    EXPECT_EQ(maps.BaseMapResPath(), MapViewManager::kDefaultMapRes);
    EXPECT_TRUE(log.Contains("level 999 has no LevelMap row"));
}

} // namespace
} // namespace bb
