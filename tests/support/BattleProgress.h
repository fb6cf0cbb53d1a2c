#pragma once

#include <cstdint>

namespace bb {

// A sword's four values, as the sword growth computes them from the board.
struct SwordValues {
    int32_t baseAttack = 0;  // the last completed board's sword
    int32_t blockAttack = 0; // the placed blocks of the current board
    int32_t curSkillId = 0;  // above 0: the hero's sword-skill hit is on
    int32_t skillAttack = 0; // the damage of that hit
};

// For battles run without the game around them (tests, the battle
// simulator): sets what a battle reads of the player's progress, the saved
// record's game level (making a fresh record when none is loaded) and the
// sword growth's values. In the game the battle's loading step computes the
// sword from the board.
class BattleProgress {
public:
    static int32_t GetGameLevel();
    static SwordValues GetSword();
    static void Set(int32_t gameLevel, const SwordValues& sword);
    // Level 1 and no sword.
    static void Reset();
};

} // namespace bb
