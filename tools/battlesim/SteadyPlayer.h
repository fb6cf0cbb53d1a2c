#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/BattleProgress.h"

namespace bb {

// The free cells of the seven board layouts, in order.
inline constexpr std::array<int32_t, 7> kLayoutCells{6, 16, 23, 31, 40, 35, 40};
// A block fills at least one cell, so no board holds more blocks than the
// largest layout has free cells.
inline constexpr int32_t kMostBlocksOnABoard = std::ranges::max(kLayoutCells);

// How far a steady player's board has come: the current layout (1 to 7), the
// blocks placed on it, and whether it is the full last layout.
struct BoardProgress {
    int32_t board = 1;
    int32_t blocks = 0;
    bool full = false;
};

// The board a steady player has reached when level `level` starts, from the
// loaded tables: every earlier level won once, its kill coins all spent on
// draws as soon as a draw is affordable (50 coins, 5 more each draw), every
// drawn block placed. A block is counted by its expected size and attack over
// the draw weights, and the layouts fill one after the other by cell count.
BoardProgress SteadyBoardAt(int32_t level);

// The sword of a board: the sword of the last completed layout (of the full
// last layout itself), plus the expected attack of the placed blocks.
SwordValues SwordOf(const BoardProgress& progress);

// Expected cells and attack of one drawn block under the draw tables.
struct DrawExpectation {
    double cells = 0;
    double attack = 0;
};
DrawExpectation ExpectedDraw();

// The kill coins a level pays when every enemy of it dies.
int32_t LevelKillCoins(int32_t level);

} // namespace bb
