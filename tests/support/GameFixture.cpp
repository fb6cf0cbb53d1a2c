/*
 * Brings up the game's managers inside a test and drives them through the engine's frame loop.
 * SetUp clears what an earlier test left, prepares assets, tables, user record, clocks and event
 * bus, builds the entry node with its cameras and canvas, and only then initialises the managers
 * that work on top of these. The driver component added at the end passes engine updates on to
 * GameMgr, so a test advances the game by running frames. BusRecorder notes chosen events along
 * the way, and TearDown clears the shared state again.
 */
#include "support/GameFixture.h"

#include "Core/GameFlow/GameComponents.h"
#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/Logic/BattleLevelManager.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Model/Data/UserData.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/IDUtils.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/Camera/CameraController.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/GameViewMgr.h"
#include "Core/View/UI/UIBase/Base/OnReleaseViewsMgr.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Assets/ComponentRegistry.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Haptics.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Preferences.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/World/Camera.h"
#include "Engine/World/CameraBrain.h"
#include "Engine/World/TargetGroup.h"
#include "Engine/World/VirtualCamera.h"
#include "Engine/World/WorldSystem.h"
#include "analytics/Basic/AnalyticsUtil.h"
#include "platform/Core/PlatformAPI.h"

#include <algorithm>

namespace support {
namespace {

// The fixed clock of unit ids, so that runs repeat.
constexpr int64_t kIdClockMs = 1767225600000;

} // namespace

// Found from the running program, not the working directory: /build/tests/game_test gives
// /build/bundle. It relies on Linux's /proc, and read_symlink throws if the link cannot be read.
std::filesystem::path BundleDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bundle";
}

void GameLoopDriver::Update() {
    // The hook runs ahead of the game's own update, so what it changes is seen in the same frame.
    // An empty hook is skipped.
    if (beforeUpdate) {
        beforeUpdate();
    }
    bb::GameMgr::Instance().Update();
}

void GameLoopDriver::FixedUpdate() {
    bb::GameMgr::Instance().FixedUpdate();
}

// The bus calls back through this object's address, so the registrations must end with it. The
// list has one entry per registration, and they are undone one for one.
BusRecorder::~BusRecorder() {
    for (bb::EEventType type : listened) {
        bb::EventMgr::Instance().Unregister<&BusRecorder::OnEvent>(type, this);
    }
}

// Can be called repeatedly; later types are added to the earlier ones.
void BusRecorder::Listen(std::initializer_list<bb::EEventType> types) {
    for (bb::EEventType type : types) {
        bb::EventMgr::Instance().Register<&BusRecorder::OnEvent>(type, this);
        listened.push_back(type);
    }
}

void BusRecorder::OnEvent(bb::CoreEvent& e) {
    // Copies the values out of the event, so an entry stays as it was when this handler ran. Slots
    // not listed here are not kept.
    entries.push_back(Entry{e.type, e.long1, e.int1, e.float1, e.bool1, e.string1});
}

std::vector<BusRecorder::Entry> BusRecorder::Of(bb::EEventType type) const {
    std::vector<Entry> found;
    for (const Entry& e : entries) {
        if (e.type == type) {
            found.push_back(e);
        }
    }
    return found;
}

std::vector<bb::EEventType> BusRecorder::Types() const {
    std::vector<bb::EEventType> types;
    for (const Entry& e : entries) {
        types.push_back(e.type);
    }
    return types;
}

int BusRecorder::Count(bb::EEventType type) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [type](const Entry& e) { return e.type == type; }));
}

// Runs both before and after each test. Besides clearing singletons, it leaves the fixed id clock
// and the random seed in place, so these also hold after TearDown.
void ResetGameState() {
    using namespace bb;
    BattleScene::SetInstance(nullptr);
    BattleLevelManager::SetInstance(nullptr);
    // These flags are static and would otherwise carry a move from one test into the next.
    InputCommandSystem::isArrived = false;
    InputCommandSystem::isMove = false;
    EventMgr::ResetInstanceForTest();
    LogicTickMgr::ResetInstanceForTest();
    LogicTimeMgr::ResetInstanceForTest();
    GlobalUpdateManager::ResetInstanceForTest();
    TemplatePoolMgr::ResetInstanceForTest();
    TableMgr::ResetInstanceForTest();
    FirebaseManager::ResetInstanceForTest();
    SwordGrowthManager::ResetInstanceForTest();
    BoardManager::ResetInstanceForTest();
    BlockManager::ResetInstanceForTest();
    GameViewMgr::ResetInstanceForTest();
    // The view framework keeps pointers to the views it made: a later test
    // must not reach the views of an earlier one.
    ViewMgr::ResetInstanceForTest();
    OnReleaseViewsMgr::ResetInstanceForTest();
    GameBattleMgr::ResetInstanceForTest();
    CameraMgr::ResetInstanceForTest();
    CameraController::ResetInstanceForTest();
    AudioMgr::ResetInstanceForTest();
    GameMgr::ResetInstanceForTest();
    GameEntry::ResetInstanceForTest();
    UserData::Instance.reset();
    PlatformAPI::ResetForTest();
    AnalyticsUtil::ResetForTest();
    IDUtils::ResetForTest();
    // Set after the IDUtils reset, so that the reset cannot undo it. With a constant clock and
    // seed 1, ids and random draws do not depend on when the test runs.
    IDUtils::SetLocalClock([] { return kIdClockMs; });
    Utils::Seed(1);
    engine::Haptics::ResetForTest();
    engine::Audio::ResetForTest();
    engine::WorldSystem::ResetForTest();
    engine::AssetStore::ResetForTest();
}

// The order of steps matters: each part is set up after those it takes values or pointers from.
void GameTest::SetUp() {
    using namespace bb;
    EngineTest::SetUp();
    ResetGameState();
    RegisterGameComponents();
    engine::Preferences::ResetSharedForTest(data_.Path());
    engine::AssetStore& store = engine::AssetStore::Instance();
    // The store must know its directory before Initialize is called.
    store.SetBundleDirectory(BundleDir());
    store.Initialize();

    TableMgr::Instance().Init([](const std::string& name) { return GameMgr::Instance().LoadTable(name); });
    UserData::Instance = std::make_shared<UserData>();
    LogicTickMgr::Instance().Init();
    // Logic time starts at 0 and takes its step from LogicTickMgr, which is therefore initialised
    // first.
    LogicTimeMgr::Instance().Init(0, LogicTickMgr::Instance().frameIntervalMills);
    FirebaseManager& analytics = FirebaseManager::Instance();
    analytics.getGameLevel = &UserDataController::GetGameLevel;
    analytics.getBattleKillCoins = [] {
        // Looked up at each call, because no battle exists yet during SetUp and later ones come
        // and go. Without a scene or a coin manager the answer is 0.
        BattleScene* scene = BattleScene::Instance();
        return scene != nullptr && scene->killCoinManager ? scene->killCoinManager->curAddCoin : 0;
    };
    analytics.Init();
    // The sender captures this fixture and collects reports in it instead of sending them.
    // TearDown resets AnalyticsUtil while the fixture is still alive.
    AnalyticsUtil::EventSender() = [this](const std::string& name, const std::string& params) {
        reports.push_back(Report{name, params});
    };
    EventMgr::Instance().Init();

    // The start scene's entry with its camera holder, as the game's start
    // scene has them.
    entry_ = engine::Node::Create("GameEntry");
    // Makes the entry outlast a scene change, and with it the canvas, the cameras and the loop
    // driver attached below.
    engine::SceneManager::MakePersistent(*entry_);
    GameEntry::SetInstanceForTest(&entry_->AddComponent<GameEntry>());
    engine::Node* canvasNode = engine::Node::Create("Canvas", engine::Node::Create("UIRoot", entry_));
    canvasNode->AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = canvasNode->AddComponent<engine::Canvas>();
    canvas.SetMode(engine::Canvas::Mode::Camera);
    engine::Node* holder = engine::Node::Create("CameraHolder", entry_);
    engine::Node* mainCamera = engine::Node::Create("MainCamera", holder);
    mainCamera->SetTag(engine::Camera::kMainTag);
    mainCamera->SetPosition({2, 9, 14});
    auto& camera = mainCamera->AddComponent<engine::Camera>();
    // The brain is added disabled, so the main camera starts out at the position given above.
    mainCamera->AddComponent<engine::CameraBrain>().SetEnabled(false);
    engine::Node* uiCameraNode = engine::Node::Create("UICamera", holder);
    auto& uiCamera = uiCameraNode->AddComponent<engine::Camera>();
    uiCamera.SetProjection(engine::Camera::Projection::Orthographic);
    engine::Node* groupNode = engine::Node::Create("TargetGroup", holder);
    auto& group = groupNode->AddComponent<engine::TargetGroup>();
    auto& groupCamera = engine::Node::Create("GroupCamera", holder)->AddComponent<engine::VirtualCamera>();
    groupCamera.SetPriority(-10);
    groupCamera.SetFollow(groupNode);
    groupCamera.SetLookAt(groupNode);
    auto& controller = holder->AddComponent<CameraController>();
    // The controller gets plain pointers to components under the entry node, so they are valid
    // only while that tree exists. They are filled in before the managers below are initialised.
    controller.mainCamera = &camera;
    controller.uiCamera = &uiCamera;
    controller.canvas = &canvas;
    controller.targetGroup = &group;

    GameViewMgr::Instance().Init();
    AudioMgr::Instance().Init();
    BoardManager::Instance().Init();
    BlockManager::Instance().Init();
    engine::Haptics::Initialize();
    GameBattleMgr::Instance().Init();
    // Added last, so no engine frame can reach GameMgr through it before the managers are ready.
    loop_ = &entry_->AddComponent<GameLoopDriver>();
}

void GameTest::TearDown() {
    // The reverse of SetUp: the game lets go of its state first, then the engine beneath it is
    // reset.
    ResetGameState();
    EngineTest::TearDown();
}

// Tests the condition before each frame, so one that already holds costs no frame. With maxFrames
// 3 it is tested up to four times, the last after the third frame; with 0 it is tested once and
// nothing runs. Each frame is 1/30 s, so 90 frames give the game at most three seconds.
bool GameTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    return done();
}

} // namespace support
