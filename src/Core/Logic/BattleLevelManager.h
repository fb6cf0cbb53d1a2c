#pragma once

#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace bb {

class LevelMonsters;

// The current level's waves and its exit. Waves are numbered by BatchId from
// 1 upward; a wave starts in the tick in which the previous one is cleared,
// and after the last one the hero walks to endPos, whose arrival wins the
// battle. A gap in the numbering ends the level there.
//
// The running one is Instance(); the battle world owns it through SetInstance.
class BattleLevelManager {
public:
    static BattleLevelManager* Instance();
    static void SetInstance(std::shared_ptr<BattleLevelManager> manager);

    // Groups the rows of the player's game level into waves, places the exit
    // marker and starts wave 1.
    void Init();
    void SetTransport();
    // Starts the next wave, or sends the hero to the exit; a wave that made
    // no unit is passed over.
    void CheckGameState();

    // The exit; on a level with a skill boss, the far end of the arena.
    Vector3 endPos{3.5f, 0, 61.5f};
    std::map<int32_t, std::vector<std::shared_ptr<const LevelMonsters>>> monstersDic;
    int32_t curIndex = -1;
    // True until the player's first joystick move.
    bool IsFirstMove = true;

private:
    // False when the wave it started made no unit.
    bool StartNextWave();
};

} // namespace bb
