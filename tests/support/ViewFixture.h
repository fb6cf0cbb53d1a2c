/*
 * Sets up a running interface for each test and gives it the tools to drive and observe it. SetUp
 * clears the singletons, hooks assets, clocks, analytics and the address launcher to this fixture,
 * starts the managers, builds the entry tree and only then starts the pools and views; TearDown
 * releases the views and pools before clearing the rest. Tests act through pointer frames, logic
 * frames or bus events, and read results from the views and from what the hooks recorded. The
 * helpers that use the canvas or a view need a finished SetUp.
 */
#pragma once

#include "Core/GameFlow/GameComponents.h"
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleStartParams.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Save/SaveSystem.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/UI/BattleView/MoveButtonManger.h"
#include "Core/View/UI/Common/CustomScaleAnimation.h"
#include "Core/View/UI/UIBase/Base/OnReleaseViewsMgr.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/UrlOpener.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "analytics/Basic/AnalyticsUtil.h"
#include "support/BattleTables.h"
#include "support/BoardFixture.h"
#include "support/GameFixture.h"
#include "support/SourceTree.h"
#include "support/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bb::test {

// The interface over a fresh engine and game: the board tables, a new record
// with coins to spend, the bus, the logic clock, the board and block
// managers, the entry object with "UIRoot/Canvas" and its four layers, the
// template pools, and the view manager with its views installed. Templates
// come from the game's own assets/templates, and tests may add their own.
// The wall clock and the real-time clock follow the frames.
class ViewTest : public support::UiTest {
protected:
    // Wall time in milliseconds at engine time zero. With the engine at 2.0 s, the wall clock
    // reads 1'700'000'002'000.
    static constexpr int64_t kWallStartMs = 1'700'000'000'000;

    void SetUp() override {
        support::UiTest::SetUp();
        // The singletons outlive a test, so they are cleared here too and not only in TearDown; a
        // test then doesn't start on state another one left.
        ResetGame();
        engine::AssetStore::ResetForTest();
        // The loader calls back into this fixture, so it must not be used once the fixture is
        // gone; TearDown resets the store.
        engine::AssetStore::Instance().SetCustomLoader(
            [this](std::string_view name, std::string_view type) { return ServeAsset(name, type); });
        RegisterGameComponents();
        wallMs = kWallStartMs;
        // wallMs is read at each call, so a test can jump the wall clock by changing it without
        // touching engine time or the real-time clock.
        engine::Time::SetWallClock(
            [this] { return wallMs + static_cast<int64_t>(engine::Time::TimeSinceStart() * 1000.0); });
        engine::Time::SetRealClock([] { return engine::Time::TimeSinceStart(); });
        AnalyticsUtil::EventSender() = [this](const std::string& name, const std::string& params) {
            reports.emplace_back(name, params);
        };
        // Answers true, so the caller sees every launch as a success; the addresses are kept in
        // order and nothing is really opened.
        engine::UrlOpener::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });

        ViewTables().LoadIntoTableMgr();
        EventMgr::Instance().Init();
        LogicTickMgr::Instance().Init();
        // The logic clock takes its step from LogicTickMgr, which is therefore initialised first.
        LogicTimeMgr::Instance().Init(0, LogicTickMgr::Instance().frameIntervalMills);
        // This clock stands still at kBlockClockMs, unlike the wall clock, so frames that pass
        // don't change the time IDUtils reads.
        IDUtils::SetLocalClock([] { return kBlockClockMs; });
        UserData::Instance = std::make_shared<UserData>();
        UserData::Instance->coin = 1000;
        BoardManager::Instance().Init();
        BlockManager::Instance().Init();
        DrawBlockManager::Instance = std::make_shared<DrawBlockManager>();
        DrawBlockManager::Instance->Init();

        // The canvas and its layers must stand before ViewMgr installs its views below.
        BuildEntry();
        TemplatePoolMgr::Instance().Init();
        // A fatal failure here makes GoogleTest skip the test body, so tests can rely on an
        // initialised ViewMgr. TearDown still runs.
        ASSERT_TRUE(ViewMgr::Instance().Init());
    }

    void TearDown() override {
        // Views and pools are released while the managers and the entry object still exist;
        // ResetGame then drops those.
        ViewMgr::Instance().Release();
        TemplatePoolMgr::Instance().Release();
        ResetGame();
        // The launcher holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        engine::UrlOpener::SetLauncher(nullptr);
        AnalyticsUtil::ResetForTest();
        engine::AssetStore::ResetForTest();
        support::UiTest::TearDown();
    }

    // The small battle tables, with the board parts of the board tables.
    static TableFixture ViewTables() {
        TableFixture tables = BattleTables();
        const TableFixture board = BoardTables();
        // These five assignments replace whatever BattleTables put in the same tables; rows of the
        // two sets are not mixed.
        tables.drawBlock = board.drawBlock;
        tables.drawBlockCommon = board.drawBlockCommon;
        tables.blockShape = board.blockShape;
        tables.blockGrowth = board.blockGrowth;
        tables.swordGrowth = board.swordGrowth;
        // Levels 1 and 7 are appended to the map rows BattleTables may already hold, and both use
        // the same map resource.
        for (int32_t level : {1, 7}) {
            LevelMap map;
            map.Id = level;
            map.MapRes = "Arena_Default";
            tables.levelMap.push_back(map);
        }
        return tables;
    }

    // Runs at both ends of a test, so it must work with the instances absent as well as present. A
    // singleton that view tests newly touch belongs in this list, or its state carries over to the
    // next test.
    static void ResetGame() {
        support::ResetGameState();
        ViewMgr::ResetInstanceForTest();
        OnReleaseViewsMgr::ResetInstanceForTest();
        TemplatePoolMgr::ResetInstanceForTest();
        GameBattleMgr::ResetInstanceForTest();
        CameraMgr::ResetInstanceForTest();
        AudioMgr::ResetInstanceForTest();
        FirebaseManager::ResetInstanceForTest();
        EventMgr::ResetInstanceForTest();
        LogicTickMgr::ResetInstanceForTest();
        LogicTimeMgr::ResetInstanceForTest();
        GlobalUpdateManager::ResetInstanceForTest();
        BoardManager::ResetInstanceForTest();
        SwordGrowthManager::ResetInstanceForTest();
        MoveButtonManger::ResetInstanceForTest();
        CustomScaleAnimation::ResetForTest();
        DrawBlockManager::Instance.reset();
        SaveSystem::ResetForTest();
        IDUtils::ResetForTest();
        UserData::Instance.reset();
        GameEntry::ResetInstanceForTest();
    }

    // The entry object as the start scene makes it.
    void BuildEntry() {
        engine::Node* entry = engine::Node::Create("GameEntry");
        GameEntry::SetInstanceForTest(&entry->AddComponent<GameEntry>());
        engine::Node::Create("MoveButton", entry)->AddComponent<MoveButtonManger>();
        engine::Node* uiRoot = engine::Node::Create("UIRoot", entry);
        engine::Node* canvasNode = engine::Node::Create("Canvas", uiRoot);
        canvasNode->SetTag("UICanvas");
        canvasNode->AddComponent<engine::RectTransform>();
        canvasNode->AddComponent<engine::Canvas>().SetMode(engine::Canvas::Mode::Camera);
        // Anchors from (0, 0) to (1, 1) with a zero size delta stretch each layer over the whole
        // canvas.
        for (const char* layer : {"LowLayer", "MidLayer", "HighLayer", "DebugLayer"}) {
            MakeRect(canvasNode, layer, glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f),
                     glm::vec2(0.0f));
        }
    }

    // The game's templates by name, then the ones a test added.
    std::optional<std::string> ServeAsset(std::string_view name, std::string_view type) {
        // Sprites, sounds and other kinds get no answer from this loader.
        if (type != "template") {
            return std::nullopt;
        }
        const std::string key(name);
        // A test's own template is looked up first, so it replaces a shipped one of the same name
        // and is served even if that name is also hidden.
        if (auto it = extraTemplates.find(key); it != extraTemplates.end()) {
            return it->second;
        }
        // A hidden name is answered as absent although its file exists, which lets a test see how
        // the game copes without that template.
        if (hiddenTemplates.count(key) != 0) {
            return std::nullopt;
        }
        // The name "TipView" becomes assets/templates/TipView.json. A file that cannot be opened
        // counts as an absent template, not as a test failure.
        std::ifstream file(test::SourcePath("assets/templates") / (key + ".json"), std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static engine::Canvas& UiCanvas() { return *ViewMgr::Instance().UiCanvas(); }
    // Where a node's pivot shows on the screen.
    static glm::vec2 ScreenOf(const engine::Node& node) { return UiCanvas().WorldToScreenPoint(node.Position()); }
    // Where a world point of the canvas plane shows on the screen.
    static glm::vec2 ScreenOf(glm::vec3 world) { return UiCanvas().WorldToScreenPoint(world); }

    // A press and, a frame later, a release at the same point.
    static void Click(glm::vec2 screen) {
        // Press and release need separate frames so that the engine sees the pointer held before
        // it is let go. A click thus takes 2/30 s of engine time.
        PointerFrame(screen, true);
        PointerFrame(screen, false);
    }
    // The press lands on the node's pivot, so a node with its pivot on an edge is pressed at that
    // edge, not at its centre.
    static void Click(const engine::Node& node) { Click(ScreenOf(node)); }
    // A press at `from`, moves in `steps` frames to `to`, a release there.
    static void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        PointerFrame(from, true);
        for (int i = 1; i <= steps; ++i) {
            // With 4 steps from (0, 0) to (100, 0) the held pointer passes 25, 50, 75 and 100, so
            // the release adds no further movement; the whole drag takes six frames. The casts
            // keep the fraction from being cut to zero.
            PointerFrame(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), true);
        }
        PointerFrame(to, false);
    }
    // Frames of 1/30 s with the pointer left as it is.
    static void Idle(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine::Input::BeginFrame();
            engine::FrameLoop::RunFrame(engine::Time::kDefaultFixedDeltaTime, 1);
        }
    }
    // Logic time passes as in the game: each frame one tick, then the delayed callbacks.
    static void LogicFrames(int frames) {
        // The engine frame runs before the tick, so what a tick or delayed callback changes is
        // first seen by the engine in the following frame. Add Idle(1) when a test must see the
        // last one's effect.
        for (int i = 0; i < frames; ++i) {
            Idle(1);
            LogicTickMgr::Instance().Tick();
            GlobalUpdateManager::Instance().GlobalUpdate();
        }
    }

    static int64_t NewBlock(int32_t typeId) { return NewWaitingBlock(typeId); }
    static int64_t Placed(int32_t typeId, BoardManager::Cell cell) { return NewPlacedBlock(typeId, cell); }

    // Opens the main interface through the bus, with the current board data as the event's
    // argument, so the handler of the event is exercised too.
    static void OpenMainUI() {
        EventMgr::Instance().Dispatch(EEventType::OpenMainUI, Boxed(UserDataController::GetBoardData()));
    }

    template <class T>
    static T& View() {
        // EXPECT_NE is used because a fatal assertion works only in functions returning void. T
        // must be a view that ViewMgr can find, since the result is a reference.
        T* view = ViewMgr::Instance().Find<T>();
        EXPECT_NE(view, nullptr);
        return *view;
    }

    // Names stay in sending order with repeats kept, so a test can check both sequence and count.
    std::vector<std::string> ReportNames() const {
        std::vector<std::string> names;
        for (const auto& [name, params] : reports) {
            names.push_back(name);
        }
        return names;
    }

    // Add to it during a test to move the wall clock forward; SetUp puts it back to the start
    // value.
    int64_t wallMs = kWallStartMs;
    // Template name without ".json" to its JSON text.
    std::map<std::string, std::string> extraTemplates;
    std::set<std::string> hiddenTemplates;
    // Name and parameter text of each analytics event, in sending order.
    std::vector<std::pair<std::string, std::string>> reports;
    std::vector<std::string> opened;
};

} // namespace bb::test
