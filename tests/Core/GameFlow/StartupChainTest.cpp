/*
 * Runs the game's start-up and release chains headlessly, frame by frame, over a temporary bundle
 * that holds copies of the real start and battle scenes and one-byte tables. The fixture clears
 * the shared singletons, fills the bundle, writes its version list and builds the front end. A
 * test then seeds the preferences or changes the bundle, loads the Start scene and runs frames, in
 * that order, because the chain reads both as it goes. Results are read back from the logged step
 * names, the singletons the steps fill and the saved record. Pause and quit arrive as scripted
 * events tied to frame numbers.
 */
#include "Core/GameFlow/GameComponents.h"
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/SetupDataController.h"
#include "Core/Logic/Save/SaveSystem.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/Data/UserDataJson.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/EventMgr/PhoneTools.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Camera/CameraController.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/GameViewMgr.h"
#include "Core/View/UI/UIBase/Base/OnReleaseViewsMgr.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/App/HeadlessFrontEnd.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/VersionList.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/DataDirectory.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Haptics.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraBrain.h"
#include "analytics/Basic/AnalyticsUtil.h"
#include "platform/Core/PlatformAPI.h"
#include "support/EngineFixture.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bb {
namespace {

using ::testing::ElementsAreArray;

// The table files SetUp puts in the bundle. The tables step fails on a table it finds no usable
// file for, so a table the game starts to load has to be added here too.
constexpr const char* kTables[] = {"tbsounds",          "tbbattleagentbasic", "tbbattleagentgrowth", "tblevelmonsters",
                                   "tbagentattack",     "tbagentskill",       "tblevelmap",          "tbdrawblock",
                                   "tbdrawblockcommon", "tbblockshape",       "tbblockgrowth",       "tbswordgrowth"};

// The real start scene and battle scene over a bundle of their own.
class StartupChain : public support::EngineTest {
protected:
    // The singletons live as long as the process, so whatever an earlier test left in them is
    // cleared here, before the test, and not in TearDown, which resets just two of them again.
    void SetUp() override {
        EngineTest::SetUp();
        // Both point at this test's own directory, so a record saved by one test cannot be found
        // by the next and turn its first start into a later one.
        engine::DataDirectory::SetPath(data.Path());
        engine::Preferences::ResetSharedForTest(data.Path());
        PlatformAPI::ResetForTest();
        AnalyticsUtil::ResetForTest();
        EventMgr::ResetInstanceForTest();
        LogicTickMgr::ResetInstanceForTest();
        LogicTimeMgr::ResetInstanceForTest();
        FirebaseManager::ResetInstanceForTest();
        TemplatePoolMgr::ResetInstanceForTest();
        TableMgr::ResetInstanceForTest();
        BoardManager::ResetInstanceForTest();
        DrawBlockManager::Instance.reset();
        SaveSystem::ResetForTest();
        UserData::Instance.reset();
        GameMgr::ResetInstanceForTest();
        GameEntry::ResetInstanceForTest();
        GameViewMgr::ResetInstanceForTest();
        ViewMgr::ResetInstanceForTest();
        OnReleaseViewsMgr::ResetInstanceForTest();
        GameBattleMgr::ResetInstanceForTest();
        CameraMgr::ResetInstanceForTest();
        CameraController::ResetInstanceForTest();
        AudioMgr::ResetInstanceForTest();
        engine::Haptics::ResetForTest();
        engine::AssetStore::ResetForTest();
        // Comes after the engine reset and before a test loads a scene, because the GameEntry node
        // of the Start scene is expected to carry the game's own component.
        RegisterGameComponents();

        // The scenes are copied, so a test can delete or alter one in the bundle without touching
        // the source tree.
        std::filesystem::create_directories(bundle.Path() / "scenes");
        for (const char* scene : {"Start", "Battle"}) {
            std::filesystem::copy_file(test::SourcePath("assets/scenes") / (std::string(scene) + ".json"),
                                       bundle.Path() / "scenes" / (std::string(scene) + ".json"));
        }
        // Tables with no rows: the chain only needs them to read.
        for (const char* table : kTables) {
            // Streaming a char writes exactly one byte, so each table file is a single zero byte.
            std::ofstream(bundle.Path() / table, std::ios::binary) << '\0';
        }
        // Has to follow the last file written above: the list describes the directory as it is at
        // the time of the scan, and the store refuses a file whose bytes no longer match it.
        WriteVersionList();
        engine::AssetStore::Instance().SetBundleDirectory(bundle.Path());
        engine::AssetStore::Instance().InstallSceneResolver();
        // One fixed step per frame ties logic time to the number of frames run and not to the wall
        // clock: three frames move the logic clock by 3 x 33 = 99 ms on any machine.
        front = std::make_unique<engine::HeadlessFrontEnd>(
            engine::HeadlessFrontEnd::Settings{.frameDelta = 0.0, .framesPerFixedStep = 1});
    }
    // The front end goes first, while the engine state it was built on is still there. The store
    // is reset because its bundle directory belongs to this test alone. One test also installs an
    // event sender that refers to a local of its own body, so nothing may report through it once
    // that test is over.
    void TearDown() override {
        front.reset();
        EngineTest::TearDown();
        engine::AssetStore::ResetForTest();
        AnalyticsUtil::ResetForTest();
    }
    // Makes the list agree with the bundle as it now stands. Call it after changing a file to have
    // the store serve the new bytes; leave it out to have the store see a mismatch.
    void WriteVersionList() {
        std::ofstream(bundle.Path() / engine::VersionList::kFileName)
            << engine::VersionList::Scan(bundle.Path(), 1).ToJson();
    }
    // Spoils one table in one of two ways. With `listed` false the version list still describes
    // the old single zero byte, so the store refuses the file and logs it as damaged. With
    // `listed` true the list is rewritten to match "junk", so the store serves the bytes and the
    // table reader is the one to fail. Both must end the chain at the same step, with a different
    // cause in `failure`.
    void ExpectTheTablesStepToFail(bool listed, const std::string& failure) {
        std::ofstream(bundle.Path() / "tbswordgrowth", std::ios::binary | std::ios::trunc) << "junk";
        if (listed) {
            WriteVersionList();
        }
        engine::LogCapture log;
        engine::SceneManager::LoadScene("Start");
        frontEnd().RunFrames(5);
        EXPECT_EQ(log.Contains("asset tbswordgrowth (bytes) is damaged and will not be served"), !listed);
        EXPECT_EQ(GameMgr::Instance().StartupFailure(), failure);
        // The last step begun is the one that failed, so none after it was tried.
        EXPECT_EQ(LinesStartingWith(log, "start-up: ").back(), "tables");
        EXPECT_FALSE(Entry()->IsInitialized());
    }
    // Runs frames until the entry is initialised; the player consents when
    // the chain asks for it (a first start).
    bool StartUp(int maxFrames = 30) {
        // The condition is polled between frames. Consent is given only once the chain says it
        // waits, so a start that has no need to ask runs through with its record untouched by this
        // helper. The result is false when `maxFrames` run out first.
        return frontEnd().RunUntil(
            [] {
                if (GameMgr::Instance().WaitingForPlayer()) {
                    SetupDataController::SetAcceptPrivacy(1);
                }
                return Entry() != nullptr && Entry()->IsInitialized();
            },
            maxFrames);
    }
    // Looks the component up through the scene and not through GameEntry::Instance(), which is
    // still null when the chain stops before binding the entry. Returns null until the Start scene
    // is loaded.
    static GameEntry* Entry() {
        engine::Node* node = engine::SceneManager::Find("GameEntry");
        return node != nullptr ? node->GetComponent<GameEntry>() : nullptr;
    }
    // Gives the rest of each matching line, in the order logged: "start-up: tables" with the
    // prefix "start-up: " gives "tables". The match is at the start of the line only, so "start-up
    // failed at tables" is not taken for a step.
    static std::vector<std::string> LinesStartingWith(const engine::LogCapture& log, const std::string& prefix) {
        std::vector<std::string> found;
        for (const auto& line : log.Lines()) {
            if (line.text.rfind(prefix, 0) == 0) {
                found.push_back(line.text.substr(prefix.size()));
            }
        }
        return found;
    }
    // What one step of a chain leaves behind, as a test can see it (null:
    // nothing a test can see).
    struct Effect {
        // Must equal the name the chain logs, since the two lists are compared as text.
        const char* step;
        // Called at the start of every step, the first included, so it has to cope with singletons
        // that are not filled yet. Once true it must stay true to the end of the chain, whatever
        // the later steps do.
        std::function<bool()> done;
    };
    // Runs `run` and checks that each step's effect is absent when the step
    // begins (its line "<prefix><name>" is logged) and present when the next
    // one begins and at the end: the steps ran in their order and each did
    // its own work, whichever labels they carry.
    static void ExpectEachStepsEffectInTurn(const std::string& prefix, const std::vector<Effect>& effects,
                                            const std::function<void()>& run) {
        // `begun` and `seen` grow together, one entry for each step begun; `seen` then gets one
        // more row after the run. With three steps there are four rows, the last being the state
        // at the end.
        std::vector<std::string> begun;
        std::vector<std::vector<bool>> seen; // at the start of each step
        auto snapshot = [&effects] {
            std::vector<bool> now;
            for (const Effect& effect : effects) {
                // A step with no visible effect still gets a column, held at false, so that column
                // k keeps belonging to effect k.
                now.push_back(effect.done != nullptr && effect.done());
            }
            return now;
        };
        // The sink runs inside the logging call, so the snapshot is taken after the step is
        // announced and before it does its work. It refers to locals of this function and must
        // therefore be taken out again before the function returns.
        engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
            if (line.rfind(prefix, 0) == 0) {
                begun.emplace_back(line.substr(prefix.size()));
                seen.push_back(snapshot());
            }
        });
        // A fatal assertion inside `run` leaves just that callable, so the previous sink is still
        // put back.
        run();
        engine::Log::SetSink(previous);
        seen.push_back(snapshot());
        std::vector<std::string> names;
        for (const Effect& effect : effects) {
            names.emplace_back(effect.step);
        }
        // Fatal, because the loop below indexes `names` by row and relies on there being one row
        // per name plus the final one.
        ASSERT_EQ(begun, names);
        for (std::size_t k = 0; k < effects.size(); ++k) {
            // Effect k must be missing in rows 0 to k and present from row k + 1 on. For k = 1 of
            // three steps, rows 0 and 1 must be false, and rows 2 and 3 (the end) true. An effect
            // seen too early means that a step before it did the work, or that the state was left
            // over from before the run.
            for (std::size_t at = 0; at < seen.size() && effects[k].done != nullptr; ++at) {
                EXPECT_EQ(seen[at][k], at > k) << effects[k].step << (at > k ? " not done before " : " done before ")
                                               << (at < names.size() ? names[at] : std::string("the end"));
            }
        }
    }
    static std::vector<std::string> Names(const std::vector<GameMgr::Step>& steps) {
        std::vector<std::string> names;
        for (const auto& s : steps) {
            names.push_back(s.name);
        }
        return names;
    }

    // Holds the preferences. It is kept apart from the bundle so that a saved record does not turn
    // up in the version list scan.
    bb::test::TempDir data;
    bb::test::TempDir bundle;
    // Made after the engine reset, which drops every frame hook.
    std::unique_ptr<engine::HeadlessFrontEnd> front;
    // Usable from the end of SetUp until TearDown drops the front end.
    engine::HeadlessFrontEnd& frontEnd() { return *front; }
};

TEST_F(StartupChain, TheStartSceneHoldsTheEntryWithTheUiRootAndTheCameraHolder) {
    // No frame is run, so the nodes checked below must exist as soon as the load returns.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Start"));
    engine::Node* entry = engine::SceneManager::Find("GameEntry");
    ASSERT_NE(entry, nullptr);
    for (const char* path : {"UIRoot/Canvas/LowLayer", "UIRoot/Canvas/MidLayer", "UIRoot/Canvas/HighLayer",
                             "UIRoot/Canvas/DebugLayer", "CameraHolder"}) {
        EXPECT_NE(entry->Find(path), nullptr) << path;
    }
}

// A later start (no consent to wait for), on a small device: 30 frames a second.
TEST_F(StartupChain, RunsItsStepsInOrderThenInitialisesTheEntry) {
    // Seeded before the scene loads, because the chain reads the record in its third step.
    engine::Preferences::Shared().SetString(
        "UserDatas", R"({"configurationData":{"firstPlay":false},"setupData":{"haveAcceptPrevacy":1}})");
    PhoneTools::SetMemoryQuery({[] { return 512; }, [] { return 2048; }});
    // Set to a rate other than the 30 the settings step should choose; a rate already at 30 would
    // make that step look done before it began.
    engine::Time::SetTargetFrameRate(60);
    const auto handlers = [](EEventType type) { return EventMgr::Instance().HandlerCount(type) > 0; };
    // Each probe looks at something only its own step should change, and that is unset after
    // SetUp. Where a step leaves no object of its own to look at, a handler count on the event
    // manager stands for it: PlayerDie for analytics, Settlement for the battle manager.
    const std::vector<Effect> effects = {
        {"settings", [] { return engine::Time::TargetFrameRate() == 30; }},
        {"tables", [] { return TableMgr::Instance().TbSounds() != nullptr; }},
        {"save hooks and record", [] { return UserData::Instance != nullptr; }},
        {"logic clock", [] { return LogicTickMgr::Instance().HasSlots(); }},
        {"analytics", [handlers] { return handlers(EEventType::PlayerDie); }},
        {"event bus", [] { return EventMgr::Instance().Pool() != nullptr; }},
        {"views and cameras", [] { return ViewMgr::Instance().AllViews().size() == 9; }},
        {"battle scene", [] { return engine::SceneManager::Current().Name() == "Res/Scenes/Battle"; }},
        {"audio", [] { return AudioMgr::Instance().SourcesRoot() != nullptr; }},
        {"board and blocks",
         [] { return UserData::Instance && UserData::Instance->boardData && UserData::Instance->boardData->Id == 1; }},
        {"haptics", [] { return engine::Haptics::IsInitialized(); }},
        {"battle manager", [handlers] { return handlers(EEventType::Settlement); }},
        {"draw manager", [] { return DrawBlockManager::Instance != nullptr; }},
        {"tutorial", [] { return GameMgr::Instance().GuideManager() != nullptr; }},
        {"board screen", [] { return FirebaseManager::Instance().curUI == "OpenMainUI"; }},
    };
    // The scene is loaded inside the callable so that the log sink is already in place when the
    // first step is announced.
    ExpectEachStepsEffectInTurn("start-up: ", effects, [this] {
        engine::SceneManager::LoadScene("Start");
        ASSERT_TRUE(StartUp());
    });
    // The query is shared by the whole process and is not among the things SetUp resets by name,
    // so it is taken out here. A failed assertion in the helper does not skip this line, as it
    // returns only from the helper.
    PhoneTools::SetMemoryQuery({});
    // The manager's own list must carry the same names in the same order as the log did, so a step
    // cannot be listed without being run.
    EXPECT_THAT(Names(GameMgr::Instance().StartupSteps()),
                ElementsAreArray({"settings", "tables", "save hooks and record", "logic clock", "analytics",
                                  "event bus", "views and cameras", "battle scene", "audio", "board and blocks",
                                  "haptics", "battle manager", "draw manager", "tutorial", "board screen"}));
    EXPECT_EQ(engine::SceneManager::Current().Name(), "Res/Scenes/Battle");
    // Loading the battle scene replaces the start scene; being persistent is what carries the
    // entry, and the UI root below it, across that load.
    EXPECT_TRUE(engine::SceneManager::IsPersistent(*engine::SceneManager::Find("GameEntry")));
    EXPECT_NE(engine::SceneManager::Find("GameEntry/UIRoot/Canvas"), nullptr) << "survived the battle scene load";
    EXPECT_NE(engine::SceneManager::Find("BattleGround"), nullptr);
    EXPECT_EQ(GameEntry::Instance(), Entry());
    // One thirtieth of a second as a float.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.033333335f);
    EXPECT_TRUE(engine::Time::TargetFrameRate() == 30 || engine::Time::TargetFrameRate() == 60);
}

TEST_F(StartupChain, TheChainBringsUpTheCamerasAudioHapticsAndTheBattleManager) {
    // A later start: no battle is entered.
    engine::Preferences::Shared().SetString(
        "UserDatas", R"({"configurationData":{"firstPlay":false},"setupData":{"haveAcceptPrevacy":1}})");
    engine::SceneManager::LoadScene("Start");
    ASSERT_TRUE(StartUp());

    CameraMgr& cameras = CameraMgr::Instance();
    ASSERT_NE(cameras.MainCamera(), nullptr);
    EXPECT_EQ(cameras.MainCamera(), engine::Camera::Main());
    EXPECT_EQ(cameras.DefaultMainCameraTransform(), &cameras.MainCamera()->GetNode());
    ASSERT_NE(cameras.CameraBrain(), nullptr);
    EXPECT_FALSE(cameras.CameraBrain()->Enabled()) << "the brain drives the camera only during battles";
    ASSERT_NE(cameras.UICamera(), nullptr);
    EXPECT_EQ(cameras.UICamera()->GetProjection(), engine::Camera::Projection::Orthographic);
    EXPECT_EQ(cameras.Canvas(), engine::SceneManager::Find("GameEntry/UIRoot/Canvas")->GetComponent<engine::Canvas>());
    EXPECT_NE(cameras.TargetGroup(), nullptr);
    EXPECT_EQ(cameras.BossVCamera(), nullptr);

    engine::Node* entry = &Entry()->GetNode();
    EXPECT_EQ(AudioMgr::Instance().SourcesRoot(), entry->FindChild("AudioSourcesRoot"));
    EXPECT_EQ(AudioMgr::Instance().BackgroundSource(), entry->GetComponent<engine::AudioSource>());
    EXPECT_TRUE(engine::Haptics::IsInitialized());
    // Exactly one handler: a second would mean the battle manager had registered twice and would
    // handle each settlement twice.
    EXPECT_EQ(EventMgr::Instance().HandlerCount(EEventType::Settlement), 1);

    // The reports read the running battle's kill coins.
    EXPECT_EQ(FirebaseManager::Instance().getBattleKillCoins(), 0);
    // Built by hand, since no battle has been entered. The report gives 0 while there is no
    // running scene and the scene's own figure, 35, once it is installed.
    auto scene = std::make_shared<BattleScene>();
    scene->Init();
    scene->killCoinManager->curAddCoin = 35;
    BattleScene::SetInstance(scene);
    EXPECT_EQ(FirebaseManager::Instance().getBattleKillCoins(), 35);
    // The instance is static and would otherwise keep this scene alive into the next test.
    BattleScene::SetInstance(nullptr);
}

TEST_F(StartupChain, AFirstStartOpensTheBoardAndThePrivacyScreenAndWaitsForConsentThenEntersTheLevel) {
    engine::SceneManager::LoadScene("Start");
    // The same number of frames StartUp allows, but with nobody consenting, so the chain must
    // still be waiting at the end of them.
    frontEnd().RunFrames(30);
    ASSERT_NE(Entry(), nullptr);
    EXPECT_FALSE(Entry()->IsInitialized());
    EXPECT_TRUE(GameMgr::Instance().WaitingForPlayer());
    // Holds the last screen reported, which is why a single value is enough to show that the
    // privacy screen came after the board.
    EXPECT_EQ(FirebaseManager::Instance().curUI, "OpenPrevacyView") << "after the board screen";
    EXPECT_EQ(GameBattleMgr::Instance().StartParams(), nullptr) << "no battle entered yet";

    SetupDataController::SetAcceptPrivacy(1);
    frontEnd().RunFrames(2);
    EXPECT_TRUE(Entry()->IsInitialized());
    EXPECT_FALSE(GameMgr::Instance().WaitingForPlayer());
    EXPECT_NE(GameBattleMgr::Instance().StartParams(), nullptr) << "straight into the saved level";
    // Entering the first battle clears the flag, which is what makes the next start open the board
    // screen instead.
    EXPECT_FALSE(UserData::Instance->configurationData.firstPlay);
}

// A first start whose record already holds the consent (given on an earlier
// start that ended before its first battle) asks nothing and goes straight in.
TEST_F(StartupChain, AFirstStartWithTheConsentAlreadyGivenEntersTheLevelWithoutAsking) {
    // The record leaves out configurationData, so firstPlay keeps the value of a fresh record and
    // this still counts as a first start.
    engine::Preferences::Shared().SetString("UserDatas", R"({"setupData":{"haveAcceptPrevacy":1}})");
    std::vector<std::string> opened;
    engine::SceneManager::LoadScene("Start");
    // StartUp is not used here, because it would give the consent itself and hide a wait. This
    // condition notes each poll that finds the chain waiting, so even a wait of one frame shows.
    ASSERT_TRUE(frontEnd().RunUntil(
        [&opened] {
            if (GameMgr::Instance().WaitingForPlayer()) {
                opened.emplace_back("waited");
            }
            return Entry() != nullptr && Entry()->IsInitialized();
        },
        20));
    EXPECT_TRUE(opened.empty()) << "no frame waited for the player";
    EXPECT_NE(FirebaseManager::Instance().curUI, "OpenPrevacyView");
    EXPECT_NE(GameBattleMgr::Instance().StartParams(), nullptr) << "straight into the saved level";
    EXPECT_FALSE(UserData::Instance->configurationData.firstPlay);
}

// Quitting while the terms wait for consent ends the run: nothing was
// started, so nothing is released or saved, and the consent is still to give.
TEST_F(StartupChain, AQuitDuringTheConsentWaitReleasesAndSavesNothing) {
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Start");
    ASSERT_TRUE(frontEnd().RunUntil([] { return GameMgr::Instance().WaitingForPlayer(); }, 30));
    // Script events carry absolute frame numbers on the same count as FramesRun, so an event at
    // the current count plays in the next frame run.
    const int64_t now = frontEnd().FramesRun();
    frontEnd().SetScript(*engine::PointerScript::Parse(std::to_string(now) + " quit\n"));
    frontEnd().RunFrames(3);
    EXPECT_TRUE(engine::FrameLoop::HasQuit());
    EXPECT_FALSE(Entry()->IsInitialized());
    EXPECT_TRUE(LinesStartingWith(log, "release: ").empty());
    EXPECT_FALSE(engine::Preferences::Shared().HasKey("UserDatas")) << "the fresh record was never saved";
    EXPECT_EQ(GameBattleMgr::Instance().StartParams(), nullptr);
}

TEST_F(StartupChain, ALaterStartOpensTheBoardScreenWithoutAsking) {
    engine::Preferences::Shared().SetString(
        "UserDatas", R"({"configurationData":{"firstPlay":false},"setupData":{"haveAcceptPrevacy":1}})");
    engine::SceneManager::LoadScene("Start");
    // Polls without ever consenting, so a chain that asked would run into the limit of 20 frames
    // and fail here.
    ASSERT_TRUE(frontEnd().RunUntil([] { return Entry() != nullptr && Entry()->IsInitialized(); }, 20));
    EXPECT_EQ(FirebaseManager::Instance().curUI, "OpenMainUI");
    EXPECT_EQ(GameBattleMgr::Instance().StartParams(), nullptr);
    EXPECT_EQ(ViewMgr::Instance().AllViews().size(), 9u) << "the views are installed";
    ASSERT_NE(GameMgr::Instance().GuideManager(), nullptr);
    EXPECT_EQ(GameMgr::Instance().GuideManager()->GuideQueue().size(), 3u);
}

TEST_F(StartupChain, FramesStepsPauseAndQuitBeforeTheChainEndsDoNothing) {
    // The battle scene is missing, so the chain stops for good at that step.
    std::filesystem::remove(bundle.Path() / "scenes/Battle.json");
    // The list is rewritten so that it agrees with the bundle, and the absent scene is the one
    // thing the chain can trip over.
    WriteVersionList();
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Start");
    // Fixed frame numbers, late enough for the chain to have stopped at the battle scene already;
    // the 20 frames below cover all three events.
    frontEnd().SetScript(*engine::PointerScript::Parse("10 pause\n11 resume\n12 quit\n"));
    frontEnd().RunFrames(20);

    ASSERT_NE(Entry(), nullptr);
    EXPECT_FALSE(Entry()->IsInitialized());
    EXPECT_EQ(GameMgr::Instance().StartupFailure(),
              "start-up failed at battle scene: scene not found: Res/Scenes/Battle");
    EXPECT_EQ(LinesStartingWith(log, "start-up: ").back(), "battle scene");
    // Each frame carries a fixed step, so a clock driven by the entry would have moved on from 0
    // by now.
    EXPECT_EQ(LogicTimeHelper::GetTimeNowMillis(), 0) << "no fixed step reached the logic clock";
    EXPECT_TRUE(LinesStartingWith(log, "release: ").empty()) << "quit released nothing";
    EXPECT_TRUE(engine::FrameLoop::HasQuit());
    // The pool root appears before the battle scene step, and the views release step would clear
    // it, so its presence shows too that nothing was released.
    EXPECT_NE(TemplatePoolMgr::Instance().TemplatePoolRoot(), nullptr);
}

TEST_F(StartupChain, OnceInitialisedTheEntryDrivesTheLogicClockAndHandlesPauseAndQuit) {
    engine::SceneManager::LoadScene("Start");
    ASSERT_TRUE(StartUp());
    const int32_t before = LogicTimeHelper::GetTimeNowMillis();
    frontEnd().RunFrames(3);
    EXPECT_EQ(LogicTimeHelper::GetTimeNowMillis(), before + 3 * 33);
    // Counted from here: the first battle, which has no hero in these tables,
    // has been lost and reported by now.
    std::vector<std::string> sent;
    AnalyticsUtil::EventSender() = [&](const std::string& name, const std::string&) { sent.push_back(name); };

    // The pause plays in the first of the three frames below and the resume in the second, which
    // leaves one more frame for a late report to show.
    int64_t frame = frontEnd().FramesRun();
    frontEnd().SetScript(
        *engine::PointerScript::Parse(std::to_string(frame) + " pause\n" + std::to_string(frame + 1) + " resume\n"));
    frontEnd().RunFrames(3);
    EXPECT_EQ(sent, std::vector<std::string>{"Exit"}) << "going to the background reports; coming back does not";

    // What each release step undoes: changed since the pause's save, so the
    // quit's save shows; a sword, a cached sound and the clock running.
    UserData::Instance->coin = 4321;
    SwordGrowthManager::Instance().baseAttack = 9;
    AudioMgr::Instance().PlaySound("Click", false, 1.0f, 1.0f);
    ASSERT_GT(LogicTimeHelper::GetTimeNowMillis(), 0);
    // Taken as a baseline because others may listen for the settlement as well; the battle
    // manager's release has to lower the count, not bring it to 0.
    const int settlementListeners = EventMgr::Instance().HandlerCount(EEventType::Settlement);
    // The save probe compares the stored text with the live record at every later step, so no
    // release step after the save may change the record. The others look for state set up above,
    // or left by start-up, that is gone again.
    const std::vector<Effect> effects = {
        {"save",
         [] {
             return engine::Preferences::Shared().GetString("UserDatas") == UserDataJson::Write(*UserData::Instance);
         }},
        {"tutorial", [] { return EventMgr::Instance().HandlerCount(EEventType::TriggerGuide) == 0; }},
        {"sword growth", [] { return SwordGrowthManager::Instance().baseAttack == 0; }},
        {"draw manager", [] { return DrawBlockManager::Instance->drawCardDataController == nullptr; }},
        {"battle manager",
         [settlementListeners] {
             return EventMgr::Instance().HandlerCount(EEventType::Settlement) < settlementListeners;
         }},
        {"event bus", [] { return EventMgr::Instance().Pool() == nullptr; }},
        {"audio", [] { return AudioMgr::Instance().CachedClipCount() == 0; }},
        {"views", [] { return TemplatePoolMgr::Instance().TemplatePoolRoot() == nullptr; }},
        {"logic clock", [] { return LogicTimeHelper::GetTimeNowMillis() == 0; }},
        {"logic step driver", [] { return !LogicTickMgr::Instance().HasSlots(); }},
        // It only takes its handlers off the bus, which is gone by then.
        {"analytics", nullptr},
    };
    ExpectEachStepsEffectInTurn("release: ", effects, [this] {
        // The frame count is read again here, as frames have run since the pause was scripted; the
        // quit then plays in the first of the two frames.
        const int64_t now = frontEnd().FramesRun();
        frontEnd().SetScript(*engine::PointerScript::Parse(std::to_string(now) + " quit\n"));
        frontEnd().RunFrames(2);
    });
    EXPECT_TRUE(engine::FrameLoop::HasQuit());
    EXPECT_THAT(Names(GameMgr::Instance().ReleaseSteps()),
                ElementsAreArray({"save", "tutorial", "sword growth", "draw manager", "battle manager", "event bus",
                                  "audio", "views", "logic clock", "logic step driver", "analytics"}));
}

TEST_F(StartupChain, TheRecordIsLoadedAtStartUpAndSavedOnPauseAndOnQuit) {
    // A partial record: it has no consent, so StartUp gives it, and no board data, which the board
    // step has to fill in.
    engine::Preferences::Shared().SetString("UserDatas", R"({"gameLevel":3,"coin":7})");
    engine::SceneManager::LoadScene("Start");
    ASSERT_TRUE(StartUp());
    ASSERT_NE(UserData::Instance, nullptr);
    EXPECT_EQ(UserData::Instance->gameLevel, 3);
    EXPECT_EQ(UserData::Instance->boardData->Id, 1) << "the board step installed the first layout";
    EXPECT_EQ(FirebaseManager::Instance().getGameLevel(), 3) << "analytics reads the record's level";

    UserData::Instance->coin = 8;
    const int64_t frame = frontEnd().FramesRun();
    frontEnd().SetScript(*engine::PointerScript::Parse(std::to_string(frame) + " pause\n"));
    frontEnd().RunFrames(2);
    EXPECT_EQ(engine::Preferences::Shared().GetString("UserDatas"), UserDataJson::Write(*UserData::Instance));

    UserData::Instance->coin = 9;
    // Two frames have run since `frame` was read, so the next one has the number frame + 2: with a
    // pause at 20, frames 20 and 21 have run and the quit plays at 22.
    frontEnd().SetScript(*engine::PointerScript::Parse(std::to_string(frame + 2) + " quit\n"));
    frontEnd().RunFrames(2);
    // The pause stored 8, so 9 can come only from the save made on quitting.
    EXPECT_EQ(UserDataJson::Read(engine::Preferences::Shared().GetString("UserDatas"))->coin, 9);
}

TEST_F(StartupChain, AnUnreadableRecordIsKeptAsideAndTheGameStartsWithANewOne) {
    // JSON cut off after a key, so it cannot be parsed at all. The text is expected back unchanged
    // under the ".corrupt" key, while play goes on with a fresh record at level 1.
    engine::Preferences::Shared().SetString("UserDatas", "{\"gameLevel\":");
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Start");
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(UserData::Instance->gameLevel, 1);
    EXPECT_EQ(engine::Preferences::Shared().GetString("UserDatas.corrupt"), "{\"gameLevel\":");
    EXPECT_TRUE(log.Contains("saved record \"UserDatas\" cannot be read"));
}

TEST_F(StartupChain, AMissingVersionListStopsBeforeTheEntryIsBound) {
    std::filesystem::remove(bundle.Path() / engine::VersionList::kFileName);
    engine::LogCapture log;
    engine::SceneManager::LoadScene("Start");
    frontEnd().RunFrames(5);
    ASSERT_TRUE(GameMgr::Instance().StartupFailure().has_value());
    EXPECT_THAT(*GameMgr::Instance().StartupFailure(), ::testing::StartsWith("start-up failed at asset bundle: "));
    EXPECT_TRUE(LinesStartingWith(log, "start-up: ").empty());
    // The entry's node is in the scene by now, but the bundle check comes before the first named
    // step and before the entry is bound.
    EXPECT_EQ(GameEntry::Instance(), nullptr);
}

// The failure names the step and states its cause once: a file the store
// refuses as damaged (it says so itself), or one it serves (listed with its
// bytes) that does not read as its table.
TEST_F(StartupChain, ADamagedTableEndsTheChainAtTheTablesStep) {
    ExpectTheTablesStepToFail(false, "start-up failed at tables: table \"tbswordgrowth\": no usable file (it is "
                                     "missing, or was refused as damaged)");
}

TEST_F(StartupChain, ATableThatDoesNotReadEndsTheChainAtTheTablesStep) {
    ExpectTheTablesStepToFail(true, "start-up failed at tables: table \"tbswordgrowth\": table read failure");
}

TEST_F(StartupChain, TheTableLoaderServesBundleBytesOrNothing) {
    // Called directly because no scene is loaded here, so the chain does not run and prepare the
    // store.
    engine::AssetStore::Instance().Initialize();
    EXPECT_TRUE(GameMgr::Instance().LoadTable("tbsounds").has_value());
    EXPECT_FALSE(GameMgr::Instance().LoadTable("tbnothing").has_value());
}

// The record's hooks are the manager's: the chain's save writes the record
// into the preferences store under its key, the load reads it back, and an
// absent key gives a fresh record without writing anything.
TEST_F(StartupChain, TheManagersRecordHooksSaveAndLoadThroughThePreferences) {
    engine::SceneManager::LoadScene("Start");
    frontEnd().RunUntil([] { return GameMgr::Instance().WaitingForPlayer(); }, 30);
    EXPECT_FALSE(GameMgr::Instance().CheckAcceptPrivacy()) << "a first start waits for the consent";
    // Goes on from the wait reached above without loading the scene again, this time giving the
    // consent.
    ASSERT_TRUE(StartUp());
    GameMgr& mgr = GameMgr::Instance();
    EXPECT_TRUE(mgr.CheckAcceptPrivacy());

    UserData::Instance->coin = 77;
    mgr.SaveAllData();
    const std::string saved = engine::Preferences::Shared().GetString("UserDatas");
    EXPECT_EQ(saved, UserDataJson::Write(*UserData::Instance));
    const std::shared_ptr<UserData> loaded = mgr.LoadUserData("UserDatas");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->coin, 77);
    // Writing the loaded record out again must give the same text, which shows that no field the
    // writer stores is lost on the way in.
    mgr.SaveUserData("Copy", loaded);
    EXPECT_EQ(engine::Preferences::Shared().GetString("Copy"), saved);

    const std::shared_ptr<UserData> fresh = mgr.LoadUserData("Nothing");
    ASSERT_NE(fresh, nullptr);
    // Records are compared through the writer, so every field it stores is covered without naming
    // it here.
    EXPECT_EQ(UserDataJson::Write(*fresh), UserDataJson::Write(UserData{}));
    EXPECT_FALSE(engine::Preferences::Shared().HasKey("Nothing"));
}

} // namespace
} // namespace bb
