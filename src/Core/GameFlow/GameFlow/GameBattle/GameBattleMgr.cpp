/*
 * Drives a battle from entry to exit through one shared world pointer. EnterGame makes the world
 * and runs its loading, the Settlement event freezes it and sends the reports, and Exit tears it
 * down; Restart is an exit followed by an entry with the stored parameters. Init must run once the
 * event bus is up, and Release while it still is, since they add and remove the settlement
 * listener.
 */
#include "Core/GameFlow/GameFlow/GameBattle/GameBattleMgr.h"

#include "Core/GameFlow/GameFlow/GameBattle/PveBattleWorld.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Block/SwordGrowthManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/Battle/BehavioralData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/View/FireBase/AnalyticsEventText.h"
#include "Core/View/FireBase/FirebaseManager.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Task.h"

namespace bb {
namespace {

engine::Task OpenBoardNextFrame() {
    // Waiting a frame lets the caller finish first: the first-play start-up closes the board
    // screen right after EnterGame returns, which would otherwise undo this opening.
    co_await engine::NextFrame();
    EventMgr& bus = EventMgr::Instance();
    // Loading may have stopped after the battle display was opened, so it is closed before the
    // board returns.
    bus.Dispatch(EEventType::CloseBattleView);
    bus.Dispatch(EEventType::OpenMainUI, Boxed(UserDataController::GetBoardData()));
}

} // namespace

void GameBattleMgr::Init() {
    EventMgr::Instance().Register<&GameBattleMgr::OnSettlement>(EEventType::Settlement, this);
}

void GameBattleMgr::Release() {
    EventMgr::Instance().Unregister<&GameBattleMgr::OnSettlement>(EEventType::Settlement, this);
}

void GameBattleMgr::EnterGame(bb::GameType gameType, std::shared_ptr<BattleStartParams> params) {
    // Kept so that Restart can enter again with the same parameters.
    startParams = std::move(params);
    if (gameType != bb::GameType::GameLevel) {
        return;
    }
    // Replacing a world without leaving it would leave its presentation
    // listening twice to every unit event.
    if (currentBattle) {
        engine::Log::Error(kEnterIgnored);
        return;
    }
    // Must be set before Init: the loading step that begins the battle finds its world through
    // CurrentBattleWorld, and would skip BeginBattle if this were still null.
    currentBattle = std::make_shared<PveBattleWorld>();
    if (!currentBattle->Init(bb::GameType::GameLevel, startParams)) {
        ReturnToBoard();
    }
}

void GameBattleMgr::ReturnToBoard() {
    Exit();
    OpenBoardNextFrame().Detach();
}

void GameBattleMgr::Exit() {
    if (!currentBattle) {
        return;
    }
    // Dropped only once its exit has run: the world stays alive through it.
    std::shared_ptr<BattleWorldBase> world = currentBattle;
    // The pointer still names this world during OnExit, so code called from there can look it up.
    world->OnExit();
    currentBattle = nullptr;
    EventMgr::Instance().Dispatch(EEventType::ChangeProValue, int32_t{45}, 0.5f, false);
}

void GameBattleMgr::Restart() {
    Exit();
    // The parameter is passed by value, so the member is copied first and can then be moved back
    // into itself without loss. Exit has to come before, or EnterGame would refuse because a world
    // is current.
    EnterGame(bb::GameType::GameLevel, startParams);
}

void GameBattleMgr::OnSettlement(CoreEvent& e) {
    const bool win = e.bool1;
    const BattleFieldData data(win ? BattleResult::Win : BattleResult::Fall);
    if (currentBattle) {
        // Frozen first, so no further frame or fixed step reaches the battle while the settlement
        // screen is up. The world itself stays until Exit, which lets the reports below still read
        // the hero and the coins.
        currentBattle->IsUpdateEnable = false;
        currentBattle->Settlement(data);
    }
    SendSettlementReports(win);
}

void GameBattleMgr::SendSettlementReports(bool win) {
    FirebaseManager& analytics = FirebaseManager::Instance();
    // Read before the win branch raises the level, so this report names the level just fought,
    // while the win report reads it again and carries the raised one.
    const int32_t level = UserDataController::GetGameLevel();
    const int32_t* attempts = analytics.attemptDic.Find(level);
    analytics.SendEventWithInfo(AnalyticsEventText::LevelRecords,
                                AnalyticsEventText::LevelRecordsExt(level, attempts != nullptr ? *attempts : 0));
    // Without recorded counters, a default set is reported instead.
    const BehavioralData counters = analytics.BehavioralData ? *analytics.BehavioralData : BehavioralData();
    analytics.SendEventWithInfo(
        AnalyticsEventText::Behavioral,
        AnalyticsEventText::BehavioralExt(counters.AtkCount, counters.DefCount, counters.DefSucCount));
    if (win) {
        // The saved level goes up here, in the middle of the reports, so moving this line changes
        // which level each report carries.
        UserDataController::GameLevelUp();
        BattleScene* scene = BattleScene::Instance();
        const PlayerUnit* hero = scene != nullptr ? scene->GetPlayer() : nullptr;
        const int32_t atk = hero != nullptr ? hero->unitData->Atk : 0;
        const int32_t hp = hero != nullptr ? hero->unitData->Hp : 0;
        const int32_t coins = scene != nullptr && scene->killCoinManager ? scene->killCoinManager->curAddCoin : 0;
        analytics.SendEventWithInfo(
            AnalyticsEventText::Settlement,
            AnalyticsEventText::SettlementWinExt(UserDataController::GetGameLevel(), atk, hp, coins));
    }
    analytics.SendEventWithInfo(AnalyticsEventText::Development,
                                AnalyticsEventText::DevelopmentExt(UserDataController::GetPlayerCoin(),
                                                                   SwordGrowthManager::Instance().GetAddAttack()));
}

void GameBattleMgr::Update() {
    if (currentBattle && currentBattle->IsUpdateEnable) {
        currentBattle->Update();
    }
}

void GameBattleMgr::FixedUpdate() {
    if (currentBattle && currentBattle->IsUpdateEnable) {
        currentBattle->FixedUpdate();
    }
}

void GameBattleMgr::BeginBattle() {
    if (currentBattle) {
        currentBattle->BeginBattle();
    }
}

void GameBattleMgr::Settlement(const BattleFieldData& battleFieldData) {
    if (currentBattle) {
        // The direct way to settle: it freezes and shows the end as OnSettlement does, but sends
        // no reports and leaves the saved level alone.
        currentBattle->IsUpdateEnable = false;
        currentBattle->Settlement(battleFieldData);
    }
}

} // namespace bb
