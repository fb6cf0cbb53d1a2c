// Whole battles through the battle manager with the real presentation: unit
// models from the bundle moved by their navigation agents over the arena's
// navigation mesh, positions written back into the battle every frame, bars,
// effects, sounds and the camera rig, up to the settlement and beyond.
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleStartParams.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Battle/BattleAgentView.h"
#include "Core/View/Battle/BattleAgentViewManager.h"
#include "Core/View/Battle/GameScene.h"
#include "Core/View/GameViewMgr.h"
#include "Engine/Core/Node.h"
#include "Engine/World/VirtualCamera.h"
#include "support/BattleBot.h"
#include "support/GameFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace bb {
namespace {

// 1800 updates, one minute at 30 a second. The waits below allow five of these, 9000 updates, so a
// battle that never settles fails its test instead of hanging it.
constexpr int kFramesPerMinute = 30 * 60;

// A bot plays through the loop hook while the bus recorder collects what the battle announces, and
// the tests judge a battle by those records, the views and the pools.
class WholeBattle : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bot.Install();
        // Listening starts before any battle is entered, so the first view added, the hero's, is
        // in the counts too.
        bus.Listen({EEventType::Settlement, EEventType::OpenSettlementView, EEventType::AddAgentView,
                    EEventType::RemoveAgentView, EEventType::UnitAttack, EEventType::CreateKillCoin});
        // Both bot calls get the same frame number, 0 on the first update, and the count rises
        // only after them.
        Loop().beforeUpdate = [this] {
            bot.PointerInput(frame);
            bot.FreezeTaps(frame);
            ++frame;
        };
    }
    void TearDown() override {
        bot.Uninstall();
        GameTest::TearDown();
    }
    // The level is read from the saved record at the moment of the call, so a test that wants
    // another level must set it first.
    static void Enter() {
        GameBattleMgr::Instance().EnterGame(GameType::GameLevel,
                                            std::make_shared<PveBattleStartParams>(UserDataController::GetGameLevel()));
    }
    // True as soon as the recorder holds a settlement. An old one counts as well, so the recorder
    // has to be cleared between two battles.
    bool RunToSettlement() {
        return RunUntil([this] { return bus.Count(EEventType::Settlement) > 0; }, 5 * kFramesPerMinute);
    }
    static BattleAgentViewManager* Views() {
        GameScene* scene = GameViewMgr::Instance().GameScence();
        return scene != nullptr ? scene->BattleAgentViewManager() : nullptr;
    }
    // A key without a pool also counts as not in use.
    static bool InUse(const char* key) {
        const TemplatePool* pool = TemplatePoolMgr::Instance().FindPool(key);
        return pool != nullptr && pool->IsOnUse();
    }

    test::BattleBot bot{test::BattleBot::Kind::Steady};
    support::BusRecorder bus;
    // Runs on through a restart; clearing the recorder leaves it alone.
    int64_t frame = 0;
};

TEST_F(WholeBattle, TheFirstLevelIsWonOnTheArenaAndTheNextOneFollows) {
    Enter();
    PlayerUnit* hero = BattleScene::Instance()->GetPlayer();
    ASSERT_NE(hero, nullptr);
    BattleAgentView* heroView = Views()->GetPlayer();
    ASSERT_NE(heroView, nullptr);
    const engine::Node* model = heroView->AgentObj();
    EXPECT_EQ(CameraMgr::Instance().BossVCamera()->Follow(), model);

    // The hero pursues the first wave: its navigation agent walks the model,
    // and the battle reads the model's position back.
    float farthest = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Sampled each time the condition is asked, because the largest z is wanted and not
            // the one at the end.
            farthest = std::max(farthest, hero->unitData->Pos.z);
            return bus.Count(EEventType::Settlement) > 0;
        },
        5 * kFramesPerMinute));
    EXPECT_TRUE(bus.Of(EEventType::Settlement)[0].bool1) << "the steady player wins the first level";
    EXPECT_GT(farthest, 60.0f) << "the hero walked to the exit";
    EXPECT_LT(glm::distance(model->Position(), hero->unitData->Pos.ToEngineVector<glm::vec3>()), 0.5f);
    EXPECT_EQ(bus.Count(EEventType::OpenSettlementView), 1);
    EXPECT_TRUE(bus.Of(EEventType::OpenSettlementView)[0].bool1);
    EXPECT_GE(bus.Count(EEventType::CreateKillCoin), 3);
    // Every enemy came and went: its view was made and given back.
    const int enemies = bus.Count(EEventType::AddAgentView) - 1;
    // The hero's view was added too, hence the one taken off: 9 views added would mean 8 enemies
    // and 8 removals, with the hero's view left as the single one.
    EXPECT_EQ(bus.Count(EEventType::RemoveAgentView), enemies);
    EXPECT_EQ(Views()->ViewCount(), 1u);
    EXPECT_FALSE(InUse("BattleUnit_1"));
    // The win has already moved the record on, which is why the restart below plays level 2.
    EXPECT_EQ(UserDataController::GetGameLevel(), 2);

    const int attacks = bus.Count(EEventType::UnitAttack);
    Frames(60);
    EXPECT_EQ(bus.Count(EEventType::UnitAttack), attacks) << "a settled battle no longer ticks";

    // Without this the next wait would end at once on the first level's settlement, and index 0
    // would still be that one.
    bus.Clear();
    GameBattleMgr::Instance().Restart();
    EXPECT_TRUE(GameBattleMgr::Instance().CurrentBattleWorld()->IsUpdateEnable);
    EXPECT_NE(Views()->GetPlayer(), nullptr);
    ASSERT_TRUE(RunToSettlement());
    EXPECT_TRUE(bus.Of(EEventType::Settlement)[0].bool1) << "level 2 too";

    GameBattleMgr::Instance().Exit();
    // Sixty more updates before the pools are looked at, so that objects handed back some frames
    // after the exit still count as returned.
    Frames(60);
    for (const char* key : {"Crusader", "BattleUnit_1", "BattleUnit_2", "Sliders", "BossVCam", "KillCoin"}) {
        EXPECT_FALSE(InUse(key)) << key << " went back to its pool";
    }
    EXPECT_EQ(Entry()->FindChild("agentRoot"), nullptr);
}

TEST_F(WholeBattle, AHeroThatNeverSwingsLosesAndTheSameLevelIsPlayedAgain) {
    bot.Uninstall();
    // The hook would go on feeding the bot's input, so it goes along with the bot and the hero
    // gets no help.
    Loop().beforeUpdate = nullptr;
    // Set before Enter, which reads it. A loss must leave it at 3 after the restart; a win on the
    // first level raised it by one.
    UserData::Instance->gameLevel = 3;
    Enter();
    ASSERT_TRUE(RunToSettlement());
    EXPECT_FALSE(bus.Of(EEventType::Settlement)[0].bool1);
    EXPECT_FALSE(bus.Of(EEventType::OpenSettlementView)[0].bool1);
    EXPECT_EQ(Views()->GetPlayer(), nullptr) << "the dead hero's view is gone";
    EXPECT_FALSE(InUse("Crusader"));
    GameBattleMgr::Instance().Restart();
    EXPECT_EQ(UserDataController::GetGameLevel(), 3);
    EXPECT_NE(Views()->GetPlayer(), nullptr);
}

} // namespace
} // namespace bb
