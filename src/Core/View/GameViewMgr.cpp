#include "Core/View/GameViewMgr.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Battle/GameScene.h"
#include "Core/View/Battle/KillCoin/KillCoinController.h"
#include "Core/View/Battle/Map/MapViewManager.h"
#include "Core/View/Battle/Skill/MeteorViewController.h"
#include "Engine/Core/Haptics.h"

namespace bb {

GameViewMgr::GameViewMgr() = default;
GameViewMgr::~GameViewMgr() = default;

// The view framework's Init, Update, LateUpdate and Release join these steps
// when the views are part of the game.
void GameViewMgr::Init() {
    CameraMgr::Instance().Init();
    TemplatePoolMgr::Instance().Init();
    EventMgr::Instance().Register<&GameViewMgr::VibratePop>(EEventType::VibratePop, this);
}

void GameViewMgr::BeginBattle(int level) {
    gameScence = std::make_unique<bb::GameScene>();
    gameScence->Init();
    meteorViewController = std::make_unique<bb::MeteorViewController>();
    meteorViewController->Init();
    mapViewManager = std::make_unique<bb::MapViewManager>();
    mapViewManager->InitMap(level);
    killCoinController = std::make_unique<bb::KillCoinController>();
    killCoinController->Init();
}

void GameViewMgr::EndBattle() {
    if (killCoinController) {
        killCoinController->Release();
        killCoinController.reset();
    }
    if (mapViewManager) {
        mapViewManager->ReleaseMap();
        mapViewManager.reset();
    }
    if (meteorViewController) {
        meteorViewController->Release();
        meteorViewController.reset();
    }
    if (gameScence) {
        gameScence->Release();
        gameScence.reset();
    }
}

void GameViewMgr::Update() {
    if (gameScence) {
        gameScence->Update();
    }
}

void GameViewMgr::FixedUpdate() {}

void GameViewMgr::Release() {
    TemplatePoolMgr::Instance().Release();
}

void GameViewMgr::VibratePop(CoreEvent& /*e*/) {
    engine::Haptics::Pulse();
}

} // namespace bb
