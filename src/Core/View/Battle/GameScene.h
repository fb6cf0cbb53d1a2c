#pragma once

#include <memory>

namespace bb {

class BattleAgentViewManager;

// The presentation root of one battle: owns the unit view manager from the
// battle's loading step to its exit.
class GameScene {
public:
    GameScene();
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void Init();
    void Release();
    void Update();

    bb::BattleAgentViewManager* BattleAgentViewManager() const { return battleAgentViewManager.get(); }

private:
    std::unique_ptr<bb::BattleAgentViewManager> battleAgentViewManager;
};

} // namespace bb
