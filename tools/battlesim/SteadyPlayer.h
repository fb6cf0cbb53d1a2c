#pragma once

#include "support/BattleProgress.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace bb {

// The free cells of the seven board layouts, in order.
inline constexpr std::array<int32_t, 7> kLayoutCells{6, 16, 23, 31, 40, 35, 40};
// A block fills at least one cell, so no board holds more blocks than the
// largest layout has free cells.
inline constexpr int32_t kMostBlocksOnABoard = std::ranges::max(kLayoutCells);

// How far a board has come: the current layout (1 to 7), the blocks placed
// on it, and whether it is the full last layout.
struct BoardProgress {
    int32_t board = 1;
    int32_t blocks = 0;
    bool full = false;
};

// What a steady player has when a level starts.
struct SteadyLevel {
    BoardProgress board;
    SwordValues sword; // as the battle's loading step computes it
    int32_t draws = 0; // paid for since the fresh start
    int32_t coins = 0; // left in hand
};

// How many steady players draw, each with its own seed (1, 2, ...).
inline constexpr int kSteadyPlayers = 31;

// The steady player at the start of every level (element level - 1), played
// with the game's own board, block, draw and sword managers over the loaded
// tables, as the autoplayer plays the board: every earlier level won once,
// its kill coins credited and spent at once on draws while one is
// affordable; each drawn block put on the first free place where it fits
// (test::FirstFreePlace), one that fits nowhere dissolved for its refund at
// the next draw or at the start of the battle. Draws are random and a
// layout is worth a whole sword row, so players drawing the same coins are
// far apart: kSteadyPlayers players draw with their own seeds, and each level
// takes the one whose sword is at the lower quartile there (three in four
// have at least that sword).
std::vector<SteadyLevel> SteadyLevels();

// One player of SteadyLevels, drawing with `seed`.
std::vector<SteadyLevel> SteadyPlayerLevels(uint64_t seed);

// The sword of a board with `blocks` blocks of the expected attack: the
// sword of the last completed layout (of the full last layout itself), plus
// the blocks' expected attack.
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
