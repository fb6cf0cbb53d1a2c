#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace bb {
class GameScene;
class MapViewManager;
} // namespace bb

namespace bb::test {

// Moves a headless battle's units the way the game does: the game's own unit
// views (BattleAgentViewManager, BattleAgentView) with the models of the
// bundle's templates, whose navigation agents walk the crowd over the level
// arena's navigation mesh and whose hero turns to its character controller
// in the joystick phase; the engine's frame steps them, and the views write
// the positions back into the battle. No screen, cameras or sound: the
// presentation the battle's movement needs and nothing else.
//
// Install brings up a fresh engine over the bundle (templates and pools)
// and the level's arena and unit views; it must come before the battle
// objects exist, as the views must hear every unit announced. Uninstall
// gives everything back and leaves the engine fresh again.
class ArenaMovement {
public:
    explicit ArenaMovement(std::filesystem::path bundle);
    ArenaMovement(const ArenaMovement&) = delete;
    ArenaMovement& operator=(const ArenaMovement&) = delete;
    ~ArenaMovement();

    void Install(int32_t level);
    void Uninstall();

    // The unit views' frame update: every position back into the battle.
    void RefreshPositions();
    // The engine's frame of dt seconds (without fixed steps): controllers,
    // navigation agents and the crowd, animation.
    void Move(float dt);

private:
    std::filesystem::path bundle_;
    std::unique_ptr<GameScene> views_;
    std::unique_ptr<MapViewManager> arena_;
    bool installed_ = false;
};

} // namespace bb::test
