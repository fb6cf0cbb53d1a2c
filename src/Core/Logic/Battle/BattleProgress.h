#pragma once

#include <cstdint>

namespace bb {

// The sword of the current battle, as the sword growth computes it from the
// board when a battle loads: fixed until the battle is left.
struct SwordValues {
    int32_t baseAttack = 0;  // the last completed board's sword
    int32_t blockAttack = 0; // the placed blocks of the current board
    int32_t curSkillId = 0;  // above 0: the hero's sword-skill hit is on
    int32_t skillAttack = 0; // the damage of that hit
};

// What the battle reads of the player's progress: the game level whose waves
// it fights and this battle's sword. The battle's loading step sets both
// before the scene is made; headless runs (tests, tools) set them directly.
class BattleProgress {
public:
    static int32_t GetGameLevel();
    static const SwordValues& GetSword();
    static void Set(int32_t gameLevel, const SwordValues& sword);
    // Level 1 and no sword.
    static void Reset();
};

} // namespace bb
