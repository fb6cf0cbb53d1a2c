/*
 * Creates the unit view manager in Init and passes each frame's Update and the final Release on to
 * it; both do nothing while there is no manager.
 */
#include "Core/View/Battle/GameScene.h"

#include "Core/View/Battle/BattleAgentViewManager.h"

namespace bb {

// Defined here, where the manager's type is complete, as the unique_ptr needs for its deletion.
GameScene::GameScene() = default;
GameScene::~GameScene() = default;

void GameScene::Init() {
    battleAgentViewManager = std::make_unique<bb::BattleAgentViewManager>();
    battleAgentViewManager->Init();
}

void GameScene::Release() {
    if (battleAgentViewManager) {
        battleAgentViewManager->Release();
        battleAgentViewManager.reset();
    }
}

void GameScene::Update() {
    if (battleAgentViewManager) {
        battleAgentViewManager->Update();
    }
}

} // namespace bb
