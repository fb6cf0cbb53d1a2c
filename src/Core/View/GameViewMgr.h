#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Singleton.h"

#include <memory>

namespace bb {

class GameScene;
class KillCoinController;
class MapViewManager;
class MeteorViewController;

// The presentation's manager: brings up the camera references, the template
// pools and the view framework at start-up; makes a battle's presentation
// (unit views first, so they hear every unit the battle announces; then the
// meteors, the arena and the coin pop-ups) and drops it when the battle is
// left; forwards the frame and the fixed step to the views and the unit
// views; and turns the haptic pulse event into a vibration.
class GameViewMgr : public Singleton<GameViewMgr> {
public:
    GameViewMgr();
    ~GameViewMgr();

    void Init();
    void BeginBattle(int level);
    // Releases what exists: a battle whose loading step failed part-way has
    // only part of its presentation.
    void EndBattle();
    void Update();
    void FixedUpdate();
    void Release();
    // VibratePop (10000).
    void VibratePop(CoreEvent& e);

    bb::GameScene* GameScence() const { return gameScence.get(); }
    bb::MeteorViewController* MeteorViewController() const { return meteorViewController.get(); }
    bb::MapViewManager* MapViewManager() const { return mapViewManager.get(); }
    bb::KillCoinController* KillCoinController() const { return killCoinController.get(); }

private:
    std::unique_ptr<bb::GameScene> gameScence;
    std::unique_ptr<bb::MeteorViewController> meteorViewController;
    std::unique_ptr<bb::MapViewManager> mapViewManager;
    std::unique_ptr<bb::KillCoinController> killCoinController;
};

} // namespace bb
