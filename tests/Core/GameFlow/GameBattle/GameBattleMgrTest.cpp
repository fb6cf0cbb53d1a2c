// The battle world's life cycle through the battle manager: the loading
// step, the settlement with its reports, leaving, restarting, the failures.
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/ApvpBattleStartParams.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleStartParams.h"
#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/BoardData/BoardData.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Battle/BattleAgentViewManager.h"
#include "Core/View/Battle/GameScene.h"
#include "Core/View/GameViewMgr.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/VersionList.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/World/VirtualCamera.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drives the battle manager through its singletons; reports and Frames() come from the base
// fixture. A test sets the level or the board before Enter(), because the start parameters take
// the level at that moment.
class BattleLifeCycle : public support::GameTest {
protected:
    static GameBattleMgr& battles() { return GameBattleMgr::Instance(); }
    static void Enter() {
        battles().EnterGame(GameType::GameLevel,
                            std::make_shared<PveBattleStartParams>(UserDataController::GetGameLevel()));
    }
    // Raises the result on the event bus instead of calling the manager, so the settlement runs
    // only through the handlers registered for it.
    static void Settle(bool win) { EventMgr::Instance().Dispatch(EEventType::Settlement, win); }
    std::vector<std::string> ReportNames() const {
        std::vector<std::string> names;
        for (const auto& r : reports) {
            names.push_back(r.name);
        }
        return names;
    }
    // Gives the first report of that name. A report that was never sent reads as an empty text, so
    // the HasSubstr checks on it fail.
    std::string Report(const std::string& name) const {
        for (const auto& r : reports) {
            if (r.name == name) {
                return r.params;
            }
        }
        return "";
    }
};

// The recorder listens before Enter() and so counts the units announced while the battle loads.
// The view count can match that number only if the views were already registered when the first
// unit was announced.
TEST_F(BattleLifeCycle, TheLoadingStepBuildsThePresentationBeforeTheBattleAndOpensTheDisplay) {
    support::BusRecorder bus;
    bus.Listen({EEventType::AddAgentView, EEventType::OpenBattleView, EEventType::ClosePlayerAttackCharge,
                EEventType::OpenPlayerAttackCharge});
    UserData::Instance->gameLevel = 3;
    Enter();
    BattleWorldBase* world = battles().CurrentBattleWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(battles().CurrentGameType(), GameType::GameLevel);
    EXPECT_TRUE(world->IsUpdateEnable);
    // The ASSERT lines stop the test here, because the checks below go through these pointers.
    ASSERT_NE(BattleScene::Instance(), nullptr);
    ASSERT_NE(BattleScene::Instance()->GetPlayer(), nullptr);
    EXPECT_GT(BattleScene::Instance()->GetGroup(UnitType::Enemy)->Count(), 0u) << "wave 1 is on";
    BattleAgentViewManager* views = GameViewMgr::Instance().GameScence()->BattleAgentViewManager();
    EXPECT_EQ(views->ViewCount(), static_cast<std::size_t>(bus.Count(EEventType::AddAgentView)))
        << "every unit announced got its view";
    EXPECT_NE(CameraMgr::Instance().BossVCamera(), nullptr);
    // As the last of the four recorded types, this event also shows that the battle view was
    // opened before the charge was closed.
    EXPECT_EQ(bus.Types().back(), EEventType::ClosePlayerAttackCharge) << "a bare hero has no sword skill";
    ASSERT_EQ(bus.Of(EEventType::OpenBattleView).size(), 1u);
    EXPECT_EQ(bus.Of(EEventType::OpenBattleView)[0].int1, 3);
    EXPECT_THAT(AudioMgr::Instance().BackgroundSource()->Clip()->Name(), "Bg_IslandChallenge_Level");
    EXPECT_FLOAT_EQ(AudioMgr::Instance().BackgroundSource()->Volume(), 0.3f);
}

TEST_F(BattleLifeCycle, ASwordWithASkillOpensTheAttackChargeEmpty) {
    // On the third board the hero carries the second sword, which has a skill.
    UserData::Instance->boardData->Id = 3;
    support::BusRecorder bus;
    bus.Listen({EEventType::ClosePlayerAttackCharge, EEventType::OpenPlayerAttackCharge,
                EEventType::SetPlayerAttackChargeProgress});
    Enter();
    EXPECT_GT(SwordGrowthManager::Instance().curSkillId, 0);
    // The list is exact, so a ClosePlayerAttackCharge sent before or after these two would fail it
    // as well.
    EXPECT_THAT(bus.Types(),
                ElementsAre(EEventType::OpenPlayerAttackCharge, EEventType::SetPlayerAttackChargeProgress));
    // Entry 1 is the progress event of the list above; 0 is the empty charge.
    EXPECT_EQ(bus.entries[1].int1, 0);
}

// Covers one win from level 4 to 5: the world stops updating but stays current, the views change
// over, and the reports go out in a fixed order.
TEST_F(BattleLifeCycle, AWonBattleFreezesOpensTheSettlementThenReportsAndRaisesTheLevel) {
    support::BusRecorder bus;
    bus.Listen({EEventType::CameraSwitch, EEventType::CloseBattleView, EEventType::OpenSettlementView});
    UserData::Instance->gameLevel = 4;
    Enter();
    // Both records are emptied after loading, so the exact lists below hold only what the
    // settlement causes.
    reports.clear();
    bus.Clear();
    Settle(true);
    EXPECT_FALSE(battles().CurrentBattleWorld()->IsUpdateEnable);
    EXPECT_THAT(bus.Types(),
                ElementsAre(EEventType::CameraSwitch, EEventType::CloseBattleView, EEventType::OpenSettlementView));
    // The indexes rest on the order checked above: 0 is the camera switch, 2 the settlement view,
    // which carries the win flag.
    EXPECT_FALSE(bus.entries[0].bool1);
    EXPECT_TRUE(bus.entries[2].bool1);
    EXPECT_THAT(ReportNames(), ElementsAre("Level Records", "Behavioral", "Settlement", "Development"));
    EXPECT_EQ(UserDataController::GetGameLevel(), 5);
    // Level Records names the level played, 4, while Settlement below names the raised one, 5.
    // Moving the raise ahead of the first report or behind the later one would break one of the
    // two checks.
    EXPECT_THAT(Report("Level Records"), HasSubstr("Curlevel 4@LevelCount 1"));
    // The hero is still reachable after the settlement, and the expected text is built from its
    // own attack and hit points, so a change of balance data does not break the test.
    const PlayerUnit* hero = BattleScene::Instance()->GetPlayer();
    EXPECT_THAT(Report("Settlement"), HasSubstr("Level 5@Win @Why @Attack " + std::to_string(hero->unitData->Atk) +
                                                "@Hp " + std::to_string(hero->unitData->Hp) + "@GetCoin 0"));
    EXPECT_THAT(Report("Development"), HasSubstr("Coin 0@AddAttack 0"));
}

// A defeat leaves out the Settlement report; the other three keep the order they have after a win.
TEST_F(BattleLifeCycle, ALostBattleReportsWithoutRaisingTheLevel) {
    support::BusRecorder bus;
    bus.Listen({EEventType::OpenSettlementView});
    UserData::Instance->gameLevel = 2;
    Enter();
    reports.clear();
    Settle(false);
    ASSERT_EQ(bus.entries.size(), 1u);
    EXPECT_FALSE(bus.entries[0].bool1);
    EXPECT_THAT(ReportNames(), ElementsAre("Level Records", "Behavioral", "Development"));
    EXPECT_EQ(UserDataController::GetGameLevel(), 2);
}

// The raise stops at 50, and the report names 50 as well, not 51.
TEST_F(BattleLifeCycle, AWinOnTheLastLevelStaysThere) {
    UserData::Instance->gameLevel = 50;
    Enter();
    Settle(true);
    EXPECT_EQ(UserDataController::GetGameLevel(), 50);
    EXPECT_THAT(Report("Settlement"), HasSubstr("Level 50@Win"));
}

// Starts at level 1: the win raises it to 2, so the first restart loads monsters of level 2. The
// defeat leaves it at 2, so the second restart loads level 2 again.
TEST_F(BattleLifeCycle, RestartPlaysTheNextLevelAfterAWinAndTheSameAfterADefeat) {
    UserData::Instance->gameLevel = 1;
    Enter();
    // Kept only to compare addresses; first is not dereferenced once the restart has replaced the
    // scene.
    GameScene* first = GameViewMgr::Instance().GameScence();
    engine::VirtualCamera* bossCamera = CameraMgr::Instance().BossVCamera();
    Settle(true);
    // No Exit() comes before this, so Restart() itself has to take down the settled battle. Views
    // left registered would make the handler count below 2 instead of 1.
    battles().Restart();
    EXPECT_NE(GameViewMgr::Instance().GameScence(), first) << "a fresh presentation";
    EXPECT_EQ(CameraMgr::Instance().BossVCamera(), bossCamera) << "the pooled boss camera again";
    EXPECT_EQ(BattleLevelManager::Instance()->monstersDic.begin()->second.front()->Level, 2);
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::AddAgentView), 1) << "the old views stopped listening";
    Settle(false);
    battles().Restart();
    EXPECT_EQ(BattleLevelManager::Instance()->monstersDic.begin()->second.front()->Level, 2);
    // The settlement had switched updates off; the restarted world has to run again.
    EXPECT_TRUE(battles().CurrentBattleWorld()->IsUpdateEnable);
}

// Checks that leaving clears the world, the presentation, the boss camera and the sword's added
// attack, while the background music source lives on.
TEST_F(BattleLifeCycle, ExitLeavesTheBattleOnceAndTheMusicPlaysOn) {
    support::BusRecorder bus;
    bus.Listen({EEventType::ChangeProValue});
    Enter();
    // Taken before the exit and used after it, so the source must not belong to the battle's
    // presentation.
    engine::AudioSource* music = AudioMgr::Instance().BackgroundSource();
    Frames(45);
    battles().Exit();
    EXPECT_EQ(battles().CurrentBattleWorld(), nullptr);
    EXPECT_EQ(GameViewMgr::Instance().GameScence(), nullptr);
    EXPECT_EQ(CameraMgr::Instance().BossVCamera(), nullptr);
    EXPECT_EQ(SwordGrowthManager::Instance().GetAddAttack(), 0);
    // The recorder has listened since before Enter(), so this single entry covers the loading, the
    // 45 frames and the exit together.
    ASSERT_EQ(bus.entries.size(), 1u);
    EXPECT_EQ(bus.entries[0].int1, 45);
    EXPECT_FLOAT_EQ(bus.entries[0].float1, 0.5f);
    EXPECT_FALSE(bus.entries[0].bool1);
    battles().Exit();
    EXPECT_EQ(bus.entries.size(), 1u) << "a second exit raises nothing";

    EXPECT_TRUE(music->IsPlaying()) << "the board screen keeps the battle music";
    // The position is kept because IsPlaying() alone cannot tell a clip that went on from one that
    // was started again.
    const double time = music->Time();
    Enter();
    EXPECT_GE(music->Time(), time) << "the next battle does not restart it";
    EXPECT_TRUE(music->IsPlaying());
}

// The type and the very same parameter object are kept even though no world is made for
// GameType::None.
TEST_F(BattleLifeCycle, AnotherGameTypeIsRememberedAndChangesNothingElse) {
    auto params = std::make_shared<ApvpBattleStartParams>("rival");
    battles().EnterGame(GameType::None, params);
    EXPECT_EQ(battles().StartParams(), params);
    EXPECT_EQ(battles().CurrentBattleWorld(), nullptr);
    EXPECT_EQ(battles().CurrentGameType(), GameType::None);
}

// The type asks for a level battle, but the parameters belong to another kind. A world is still
// made and becomes current, without updates or a presentation, so it has to be left with Exit()
// like a running one.
TEST_F(BattleLifeCycle, ParametersOfAnotherKindLoadNothing) {
    battles().EnterGame(GameType::GameLevel, std::make_shared<ApvpBattleStartParams>("rival"));
    ASSERT_NE(battles().CurrentBattleWorld(), nullptr);
    EXPECT_FALSE(battles().CurrentBattleWorld()->IsUpdateEnable);
    EXPECT_EQ(GameViewMgr::Instance().GameScence(), nullptr);
    battles().Exit();
    EXPECT_EQ(battles().CurrentBattleWorld(), nullptr);
}

// Comparing the world and scene addresses shows that the running battle was not rebuilt. A second
// set of views would raise the handler count to 2.
TEST_F(BattleLifeCycle, EnteringWhileABattleIsCurrentIsLoggedAndIgnored) {
    Enter();
    BattleWorldBase* world = battles().CurrentBattleWorld();
    BattleScene* scene = BattleScene::Instance();
    // Opened after the first Enter(), so the message can only come from the second.
    engine::LogCapture log;
    Enter();
    EXPECT_EQ(battles().CurrentBattleWorld(), world);
    EXPECT_EQ(BattleScene::Instance(), scene);
    EXPECT_TRUE(log.Contains(GameBattleMgr::kEnterIgnored));
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::AddAgentView), 1);
}

// A handler that throws breaks the display step after the presentation and the units are made, so
// the test can check that all of it is taken back.
TEST_F(BattleLifeCycle, AFailedLoadingStepIsLoggedLeftAndTheBoardIsOpenedAgain) {
    struct Breaks {
        void On(CoreEvent&) { throw std::runtime_error("the display is broken"); }
    } breaks;
    EventMgr::Instance().Register<&Breaks::On>(EEventType::OpenBattleView, &breaks);
    support::BusRecorder bus;
    bus.Listen({EEventType::OpenMainUI, EEventType::CloseBattleView});
    engine::LogCapture log;
    Enter();
    EXPECT_TRUE(log.Contains("battle loading failed: at battle display: the display is broken"));
    EXPECT_EQ(battles().CurrentBattleWorld(), nullptr);
    EXPECT_EQ(GameViewMgr::Instance().GameScence(), nullptr) << "what the step made is released";
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::AddAgentView), 0);
    // The scene object itself outlives the failed battle; only its units have to be gone.
    EXPECT_TRUE(BattleScene::Instance()->allUnits.Empty());
    EXPECT_TRUE(bus.entries.empty()) << "the board opens after its caller has closed it";
    // The views are switched one frame later, so without this frame the recorder would stay empty.
    Frames(1);
    EXPECT_THAT(bus.Types(), ElementsAre(EEventType::CloseBattleView, EEventType::OpenMainUI));
    // Has to come before the next Enter(), which would fail in the same way, and before breaks
    // goes out of scope, as the bus was given its address.
    EventMgr::Instance().Unregister<&Breaks::On>(EEventType::OpenBattleView, &breaks);
    Enter();
    EXPECT_TRUE(battles().CurrentBattleWorld()->IsUpdateEnable) << "the next battle loads";
}

// A bundle that lacks the hero's model or every arena would give a battle
// that can never end: the loading fails with one line instead and the board
// comes back, as for any failed loading step.
TEST_F(BattleLifeCycle, ABundleWithoutTheHeroOrAnyArenaFailsTheLoadingAndReturnsToTheBoard) {
    const struct {
        std::vector<std::string> removed;
        std::string error;
    } cases[] = {
        {{"Crusader"}, "battle loading failed: at presentation: the hero's model template \"Crusader\" is missing"},
        {{"Arena_Meadow", "Arena_Default"},
         "battle loading failed: at presentation: no arena: the templates \"Arena_Meadow\" and \"Arena_Default\" are "
         "missing"},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy of the bundle, so the first removal does not carry over
        // into the second case and the shared bundle stays whole.
        bb::test::TempDir damaged;
        std::filesystem::copy(support::BundleDir(), damaged.Path(), std::filesystem::copy_options::recursive);
        for (const std::string& name : c.removed) {
            std::filesystem::remove(damaged.Path() / "templates" / (name + ".json"));
        }
        // The list is scanned after the removal, so it names only the files that are left. The
        // temporary stream closes at the end of this statement, so the file is complete before
        // Initialize() runs.
        std::ofstream(damaged.Path() / engine::VersionList::kFileName)
            << engine::VersionList::Scan(damaged.Path(), 1).ToJson();
        engine::AssetStore::Instance().SetBundleDirectory(damaged.Path());
        engine::AssetStore::Instance().Initialize();

        support::BusRecorder bus;
        bus.Listen({EEventType::OpenMainUI});
        // Opened after the asset store is set up, so the count of errors below covers only the
        // loading of the battle.
        engine::LogCapture log;
        Enter();
        int errors = 0;
        for (const auto& line : log.Lines()) {
            errors += line.level == engine::LogLevel::Error ? 1 : 0;
        }
        EXPECT_TRUE(log.Contains(c.error)) << c.removed[0];
        EXPECT_EQ(errors, 1) << c.removed[0];
        EXPECT_EQ(battles().CurrentBattleWorld(), nullptr) << c.removed[0];
        EXPECT_EQ(GameViewMgr::Instance().GameScence(), nullptr) << c.removed[0];
        Frames(1);
        EXPECT_EQ(bus.Count(EEventType::OpenMainUI), 1) << c.removed[0] << ": back to the board";
    }
}

// Release() shuts down the managers but does not exit the battle: the world pointer stays the same
// and the hero still exists, while the sword's added attack and the extra audio sources are gone.
TEST_F(BattleLifeCycle, QuittingDuringABattleReleasesTheManagersWithoutLeavingIt) {
    Enter();
    BattleWorldBase* world = battles().CurrentBattleWorld();
    engine::LogCapture log;
    GameMgr::Instance().Release();
    EXPECT_EQ(battles().CurrentBattleWorld(), world) << "the world stays current";
    EXPECT_NE(BattleScene::Instance()->GetPlayer(), nullptr) << "nothing of it is released";
    std::vector<std::string> released;
    for (const auto& line : log.Lines()) {
        // rfind from position 0 matches only at the start of the line. The prefix is nine
        // characters long, so "release: save" leaves "save".
        if (line.text.rfind("release: ", 0) == 0) {
            released.push_back(line.text.substr(9));
        }
    }
    // The order counts, not just the names: save goes first, the battle manager before the event
    // bus and the views, analytics last. A manager added to the release needs its place in this
    // list.
    EXPECT_THAT(released, ElementsAre("save", "tutorial", "sword growth", "draw manager", "battle manager", "event bus",
                                      "audio", "views", "logic clock", "logic step driver", "analytics"));
    EXPECT_EQ(SwordGrowthManager::Instance().GetAddAttack(), 0);
    EXPECT_TRUE(AudioMgr::Instance().MultipleAudios().empty());
}

} // namespace
} // namespace bb
