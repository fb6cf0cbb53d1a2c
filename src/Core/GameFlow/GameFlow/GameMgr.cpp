/*
 * Brings the game up, drives it and shuts it down through lists of named steps. Init starts
 * RunChain, which awaits the start-up steps one after another and stops at the first failure; only
 * a complete run calls onFinished, after which GameEntry forwards frames, fixed steps, pause and
 * quit. Update and FixedUpdate reach the battle only while its world has updating enabled. Pause
 * and release run their steps under a guard each, so that saving and releasing do not hang on a
 * single step.
 */
#include "Core/GameFlow/GameFlow/GameMgr.h"

#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"
#include "Core/GameFlow/GameFlow/GameBattle/PveBattleStartParams.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/DrawBlock/DrawBlockManager.h"
#include "Core/Logic/GameDataController/SetupDataController.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Logic/Save/SaveSystem.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Logic/Update/GlobalUpdate/GlobalUpdateManager.h"
#include "Core/Model/Data/UserDataStore.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/EventMgr/PhoneTools.h"
#include "Core/Share/Load/ResMgr.h"
#include "Core/View/Audio/AudioMgr.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Core/View/GameViewMgr.h"
#include "Core/View/Guide/GuideManager.h"
#include "Core/View/UI/Common/CustomScaleAnimation.h"
#include "Engine/Assets/BytesAsset.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Haptics.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "platform/Core/PlatformAPI.h"

namespace bb {
namespace {

constexpr const char* kBattleScene = "Res/Scenes/Battle";

// The kill coins of the running battle, for the analytics reports.
int32_t RunningBattleKillCoins() {
    BattleScene* scene = BattleScene::Instance();
    // Gives 0 when there is no scene or its coin manager has not been made.
    return scene != nullptr && scene->killCoinManager ? scene->killCoinManager->curAddCoin : 0;
}

// A table failure states its cause itself (the nested copy is for callers
// that tell causes apart), so the cause is told once.
std::string Describe(const std::exception_ptr& error) {
    // Rethrowing is how the exception behind the pointer is reached. The pointer must not be null,
    // and something thrown that is not a std::exception gets a fixed text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

engine::Task GameMgr::Now(const std::function<void()>& work) {
    // Lets plain synchronous work stand in the same step list as steps that wait. An exception
    // from the work leaves through the task, where RunChain's co_await picks it up.
    work();
    co_return;
}

// The chain in its order.
std::vector<GameMgr::Step> GameMgr::StartupSteps() {
    std::vector<Step> steps;
    steps.push_back({"settings", [this] { return Now([this] { SetGameSettings(); }); }});
    steps.push_back({"tables", [this] {
                         return Now([this] {
                             // The table manager does not read files itself; it asks LoadTable by
                             // name, which answers with nothing when the asset is absent.
                             TableMgr::Instance().Init([this](const std::string& name) { return LoadTable(name); });
                         });
                     }});
    // The record's hooks go to the preferences store; a stored text that
    // cannot be used is kept aside there and the game goes on (UserDataStore).
    steps.push_back({"save hooks and record", [this] {
                         return Now([this] {
                             // The hooks must be in place before LoadUserData, which reads the
                             // record through the second one. Both capture this, so the manager
                             // has to live as long as saving is possible.
                             SaveSystem::Init(
                                 [this](const std::string& key, const std::shared_ptr<UserData>& record) {
                                     SaveUserData(key, record);
                                 },
                                 [this](const std::string& key) { return LoadUserData(key); });
                             SaveSystem::LoadUserData();
                         });
                     }});
    steps.push_back({"logic clock", [] {
                         return Now([] {
                             LogicTickMgr::Instance().Init();
                             // The interval is read from the step driver after its own Init, and
                             // logic time starts at 0.
                             LogicTimeMgr::Instance().Init(0, LogicTickMgr::Instance().frameIntervalMills);
                         });
                     }});
    steps.push_back({"analytics", [] {
                         return Now([] {
                             // Both sources are set before Init, so a report sent from there on
                             // can already ask for the level and the coins.
                             FirebaseManager::Instance().getGameLevel = &UserDataController::GetGameLevel;
                             FirebaseManager::Instance().getBattleKillCoins = &RunningBattleKillCoins;
                             FirebaseManager::Instance().Init();
                         });
                     }});
    steps.push_back({"event bus", [] { return Now([] { EventMgr::Instance().Init(); }); }});
    steps.push_back({"views and cameras", [] { return Now([] { GameViewMgr::Instance().Init(); }); }});
    // A coroutine itself, since loading takes several frames. It captures nothing, so it does not
    // depend on the lambda object staying alive during the wait.
    steps.push_back({"battle scene", []() -> engine::Task {
                         engine::SceneLoad load = engine::SceneManager::LoadSceneAsync(kBattleScene);
                         co_await load;
                         // Turns an unsuccessful load into an exception, because the chain
                         // recognises failure only that way; going on without the scene would let
                         // later steps run against nothing.
                         if (!load.Succeeded()) {
                             throw std::runtime_error(std::string("scene not found: ") + kBattleScene);
                         }
                     }});
    steps.push_back({"audio", [] { return Now([] { AudioMgr::Instance().Init(); }); }});
    steps.push_back({"board and blocks", [] {
                         return Now([] {
                             BoardManager::Instance().Init();
                             BlockManager::Instance().Init();
                         });
                     }});
    steps.push_back({"haptics", [] { return Now([] { engine::Haptics::Initialize(); }); }});
    // Needs the event bus from the step above, as its Init registers the settlement listener, and
    // must precede the board screen step, which may enter a battle at once.
    steps.push_back({"battle manager", [] { return Now([] { GameBattleMgr::Instance().Init(); }); }});
    steps.push_back({"draw manager", [] {
                         return Now([] {
                             // The instance is assigned before Init, so code called from Init can
                             // already reach it.
                             DrawBlockManager::Instance = std::make_shared<DrawBlockManager>();
                             DrawBlockManager::Instance->Init();
                         });
                     }});
    steps.push_back({"tutorial", [this] {
                         return Now([this] {
                             guideManager = std::make_unique<bb::GuideManager>();
                             guideManager->Init();
                         });
                     }});
    // Last because on a first play it waits for the player. The chain is unfinished until then, so
    // GameEntry forwards no frames, pauses or quits to this class during the wait.
    steps.push_back({"board screen", [this] { return OpenBoardScreen(); }});
    return steps;
}

engine::Task GameMgr::OpenBoardScreen() {
    // Asked before the board screen opens, so nothing the screen does can change the answer.
    const bool firstPlay = UserDataController::CheckFirstPlay();
    EventMgr::Instance().Dispatch(EEventType::OpenMainUI, Boxed(UserDataController::GetBoardData()));
    // Hidden only once the board screen has been told to open, so the splash does not give way to
    // an empty display.
    PlatformAPI::API().HidePlatformSplash();
    if (!firstPlay) {
        co_return;
    }
    if (!CheckAcceptPrivacy()) {
        EventMgr::Instance().Dispatch(EEventType::OpenPrevacyView);
    }
    // Checked again after the event, since a listener may have recorded consent right away. If
    // consent is already stored, the flag stays false and the wait below has nothing to wait for.
    waitingForPlayer_ = !CheckAcceptPrivacy();
    co_await engine::WaitUntil([this] { return CheckAcceptPrivacy(); });
    waitingForPlayer_ = false;
    // The whole loading step runs inside EnterGame; the battle display opens
    // before the board screen closes.
    GameBattleMgr::Instance().EnterGame(GameType::GameLevel,
                                        std::make_shared<PveBattleStartParams>(UserDataController::GetGameLevel()));
    EventMgr::Instance().Dispatch(EEventType::CloseMainUI);
}

// Sends the "Exit" report, then saves the record. A failing report must not
// keep the record from being saved, so each step stands alone.
std::vector<GameMgr::Step> GameMgr::PauseSteps() {
    std::vector<Step> steps;
    steps.push_back({"exit report", [] {
                         // Reports which screen the player was on, taken from curUI.
                         return Now([] {
                             FirebaseManager& f = FirebaseManager::Instance();
                             f.SendEventWithInfo("Exit", f.curUI);
                         });
                     }});
    steps.push_back({"save", [] { return Now([] { SaveSystem::SaveUserData(); }); }});
    return steps;
}

// The quit order: the record is saved before anything is released. A running
// battle is not left: its world stays current and nothing of it is released.
std::vector<GameMgr::Step> GameMgr::ReleaseSteps() {
    std::vector<Step> steps;
    steps.push_back({"save", [] { return Now([] { SaveSystem::SaveUserData(); }); }});
    steps.push_back({"tutorial", [this] {
                         return Now([this] {
                             if (guideManager) {
                                 guideManager->Release();
                             }
                         });
                     }});
    steps.push_back({"sword growth", [] { return Now([] { SwordGrowthManager::Instance().Release(); }); }});
    steps.push_back({"draw manager", [] {
                         return Now([] {
                             if (DrawBlockManager::Instance) {
                                 DrawBlockManager::Instance->Release();
                             }
                         });
                     }});
    // Has to precede the event bus step: the manager's Release unregisters its settlement listener
    // from the bus.
    steps.push_back({"battle manager", [] { return Now([] { GameBattleMgr::Instance().Release(); }); }});
    steps.push_back({"event bus", [] { return Now([] { EventMgr::Instance().Release(); }); }});
    steps.push_back({"audio", [] { return Now([] { AudioMgr::Instance().Release(); }); }});
    steps.push_back({"views", [] { return Now([] { GameViewMgr::Instance().Release(); }); }});
    steps.push_back({"logic clock", [] { return Now([] { LogicTimeMgr::Instance().Release(); }); }});
    steps.push_back({"logic step driver", [] { return Now([] { LogicTickMgr::Instance().Release(); }); }});
    steps.push_back({"analytics", [] { return Now([] { FirebaseManager::Instance().Release(); }); }});
    return steps;
}

void GameMgr::Init(std::function<void()> onFinished) {
    // The result of an earlier run is cleared first. The chain is detached, so returning from Init
    // does not mean start-up is done; that is told by finished_ and the callback.
    finished_ = false;
    failure_.reset();
    RunChain(std::move(onFinished)).Detach();
}

engine::Task GameMgr::RunChain(std::function<void()> onFinished) {
    // The temporary list lives until the loop ends, also across the waits, so a step's captures
    // stay valid while it is suspended.
    for (const Step& step : StartupSteps()) {
        engine::Log::Info("start-up: " + step.name);
        // The exception is carried out of the handler and dealt with after it, which keeps the
        // reporting code out of the catch block.
        std::exception_ptr error;
        try {
            co_await step.run();
        } catch (const engine::TaskCancelled&) {
            // Cancellation is passed on rather than reported, because a chain that was stopped has
            // not failed.
            throw;
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            ReportStartupFailure(step.name, Describe(error));
            // Later steps rely on earlier ones, so none of them runs. The callback is not called
            // either, and the entry therefore never starts forwarding frames.
            co_return;
        }
    }
    // Set before the callback, so code called from it already sees start-up as finished.
    finished_ = true;
    if (onFinished) {
        onFinished();
    }
}

void GameMgr::ReportStartupFailure(std::string_view step, std::string_view cause) {
    // Also used by the asset start-up, before the chain exists. A missing scene, for example,
    // gives "start-up failed at battle scene: scene not found: Res/Scenes/Battle". A later failure
    // replaces the stored text.
    failure_ = "start-up failed at " + std::string(step) + ": " + std::string(cause);
    engine::Log::Error(*failure_);
}

void GameMgr::SetGameSettings() {
    engine::Time::SetTargetFrameRate(PhoneTools().PhoneSetting());
    // One thirtieth of a second, so 30 fixed steps for each second of game time, and FixedUpdate
    // ticks the logic clock once in each.
    engine::Time::SetFixedDeltaTime(0.033333335f);
}

void GameMgr::Update() {
    GameViewMgr::Instance().Update();
    // Fetched after the views have updated, since a battle may be left or restarted during that
    // call and an earlier pointer would then be stale.
    BattleWorldBase* world = GameBattleMgr::Instance().CurrentBattleWorld();
    if (world != nullptr && world->IsUpdateEnable) {
        world->Update();
    }
    GlobalUpdateManager::Instance().GlobalUpdate();
    CustomScaleAnimation::Update();
}

// The battle tick reads the logic time of the previous step: the clock
// advances after it.
void GameMgr::FixedUpdate() {
    GameViewMgr::Instance().FixedUpdate();
    BattleWorldBase* world = GameBattleMgr::Instance().CurrentBattleWorld();
    if (world != nullptr && world->IsUpdateEnable) {
        world->FixedUpdate();
    }
    // Ticks outside battles as well, so logic time does not stop on the board screen.
    LogicTickMgr::Instance().Tick();
}

void GameMgr::OnPause() {
    for (const Step& step : PauseSteps()) {
        // The guard is given the step's name, for example "pause: save", and covers that step
        // alone.
        engine::Guarded("pause: " + step.name, [&] { step.run().Detach(); });
    }
}

void GameMgr::Release() {
    for (const Step& step : ReleaseSteps()) {
        // Logged before the step runs, so if the process ends during quitting, the last line names
        // the step it had reached.
        engine::Log::Info("release: " + step.name);
        engine::Guarded("release: " + step.name, [&] { step.run().Detach(); });
    }
}

std::optional<TableBuffer> GameMgr::LoadTable(const std::string& file) {
    std::shared_ptr<engine::BytesAsset> data = ResMgr::Instance().Load<engine::BytesAsset>(file);
    if (!data) {
        // Only an absent asset gives nothing; an asset with no bytes gives an empty buffer.
        return std::nullopt;
    }
    const std::string& bytes = data->Bytes();
    // The bytes are copied, so the buffer stays valid after the asset is let go at the end of this
    // function.
    return TableBuffer(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void GameMgr::SaveUserData(const std::string& key, const std::shared_ptr<UserData>& data) {
    // Saving and loading must use the same preferences store and key, or a saved record would not
    // be found at the next start.
    UserDataStore::Save(engine::Preferences::Shared(), key, data);
}

std::shared_ptr<UserData> GameMgr::LoadUserData(const std::string& key) {
    return UserDataStore::Load(engine::Preferences::Shared(), key);
}

bool GameMgr::CheckAcceptPrivacy() const {
    // Only a stored 1 counts as consent; any other value keeps the first-play wait going.
    // WaitUntil calls this repeatedly, so it should stay cheap and free of side effects.
    return SetupDataController::GetAcceptPrivacy() == 1;
}

void GameMgr::SaveAllData() const {
    // Saves at once through the hook set at start-up, so it must not be called before that step
    // has run.
    SaveSystem::SaveUserData();
}

} // namespace bb
