/*
 * Builds and tears down a battle's presentation objects and passes the frame calls on to them and
 * to the view framework. The camera, pool and view managers are singletons brought up once by
 * Init, while the four battle objects are owned here and are null outside a battle. BeginBattle
 * fills them in a fixed order and EndBattle undoes it backwards.
 */
#include "Core/View/GameViewMgr.h"

#include "Core/GameFlow/GameFlow/CameraMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/View/Battle/GameScene.h"
#include "Core/View/Battle/KillCoin/KillCoinController.h"
#include "Core/View/Battle/Map/MapViewManager.h"
#include "Core/View/Battle/Skill/MeteorViewController.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/Core/Haptics.h"

namespace bb {

GameViewMgr::GameViewMgr() = default;
GameViewMgr::~GameViewMgr() = default;

// The view manager takes the UI camera from the camera manager, so the
// cameras come first.
void GameViewMgr::Init() {
    CameraMgr::Instance().Init();
    TemplatePoolMgr::Instance().Init();
    ViewMgr::Instance().Init();
    EventMgr::Instance().Register<&GameViewMgr::VibratePop>(EEventType::VibratePop, this);
}

void GameViewMgr::BeginBattle(int level) {
    // Each object is stored in its member before its own setup call, so EndBattle can still
    // release one whose setup stopped half-way. Call EndBattle before beginning another battle,
    // because assigning over an old object destroys it without its Release.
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
    // The null checks also make a repeated call harmless.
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
    ViewMgr::Instance().Update();
    // Between battles only the views advance.
    if (gameScence) {
        gameScence->Update();
    }
}

void GameViewMgr::FixedUpdate() {
    ViewMgr::Instance().LateUpdate();
}

void GameViewMgr::Release() {
    ViewMgr::Instance().Release();
    TemplatePoolMgr::Instance().Release();
}

void GameViewMgr::VibratePop(CoreEvent& /*e*/) {
    engine::Haptics::Pulse();
}

} // namespace bb
