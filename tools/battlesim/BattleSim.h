#pragma once

#include "battlesim/SteadyPlayer.h"
#include "support/BattleBot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// battlesim --level N [--board B] [--blocks K] [--sword-atk A] [--seed S] [--bot steady|idle]
// battlesim --all [--seed S] [--bot steady|idle]
// battlesim --steady: the steady player at the start of each level, one JSON
// line a level (content/make_levels.py scales the enemies to its sword):
// {"level":L,"board":B,"blocks":K,"full":false,"draws":D,"base_atk":...,
//  "block_atk":...,"kill_coins":...} (kill_coins: what level L pays)
// --sword-atk A gives the sword's attack as the board shows it (base and
// blocks), for a board whose blocks are known. Both take [--bundle DIR]: the
// folder of the compiled tables and of the templates the units move with (by
// default the bundle beside the program's bin folder), and [--table]: instead of JSON
// lines, a Markdown table with each level's sword and the steady bot's
// battle, and whether the idle bot wins it (--bot does not apply).
struct BattleSimOptions {
    std::optional<int32_t> level; // none with --all
    std::optional<int32_t> board;
    std::optional<int32_t> blocks;
    std::optional<int32_t> swordAtk;
    uint64_t seed = 1;
    test::BattleBot::Kind bot = test::BattleBot::Kind::Steady;
    bool table = false;
    bool steady = false;
    std::string bundle;
};

// The options, or the reason they are wrong.
struct ParsedOptions {
    std::optional<BattleSimOptions> options;
    std::string error;
};
ParsedOptions ParseBattleSimArgs(const std::vector<std::string>& args);

// Loads the twelve compiled tables from a bundle folder into TableMgr; the
// error text when a file is missing or broken.
std::optional<std::string> LoadBundleTables(const std::string& bundle);

// One battle of the shipped tables as one JSON line (no newline), fought
// with the sword of `steady` (SteadyLevels) unless the options give a board:
// {"level":N,"result":"win"|"lose"|"timeout","logic_ms":...,"ticks":...,
//  "kills":...,"coins":...,"hero_hp":...,"trace_hash":"..."}
// A battle not settled within the time limit is a "timeout": a battle that
// cannot end is a fault of the game or of the tables, never a defeat.
std::string SimulateLevel(int32_t level, const BattleSimOptions& options, const std::vector<SteadyLevel>& steady);

// The --steady form.
std::string SteadyLines(const std::vector<SteadyLevel>& steady);

// The --table form: the header, and the row of one level.
std::string LevelTableHeader();
std::string LevelTableRow(int32_t level, const BattleSimOptions& options, const std::vector<SteadyLevel>& steady);

// The whole program: lines on out, complaints on err; the exit status.
int RunBattleSim(const std::vector<std::string>& args, std::string& out, std::string& err);

} // namespace bb
