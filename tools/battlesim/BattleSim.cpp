/*
 * Fights battles without a screen and writes each as a JSON line or a table row. RunBattleSim
 * parses the arguments, loads the tables and then works out the steady player's levels; the tables
 * must come first because the steady levels and the battles read them from the shared TableMgr.
 * LevelStart picks the sword for a level and PlayLevel fights with it. The exit status is 2 for
 * bad arguments, 1 for tables that fail to load and 0 otherwise, whatever the battles' outcomes.
 */
#include "battlesim/BattleSim.h"

#include "Core/Logic/BattleScene.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "battlesim/SteadyPlayer.h"
#include "support/HeadlessBattle.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace bb {
namespace {

// The --level error text spells out this number, and LevelStart indexes a list that
// SteadyPlayer.cpp builds from its own kLevels, so all three have to change together.
constexpr int32_t kLevels = 50;
// The growth row from which LevelTableRow shows the hero's attack and full health; PlayLevel is
// not given it.
constexpr int32_t kHeroGrowthId = 201001;
constexpr const char* kUsage = "usage: battlesim --level N [--board B] [--blocks K] [--sword-atk A] [--seed S] "
                               "[--bot steady|idle] [--table] [--bundle DIR]\n"
                               "       battlesim --all [--seed S] [--bot steady|idle] [--table] [--bundle DIR]\n"
                               "       battlesim --steady [--bundle DIR]";

// The whole text must be the number: "12" passes, while "12x", "+5", an empty text and a value too
// large for Int fail. A minus sign fails too when Int is unsigned, as for the seed. On failure
// value may already have been overwritten, as "12x" leaves 12 in it.
template <class Int>
bool ParseNumber(const std::string& text, Int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Goes up from the program to the folder beside its own: /opt/game/bin/battlesim gives
// /opt/game/bundle. If the link cannot be read, "bundle" in the working directory is used.
std::string DefaultBundle() {
    std::string exe(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size());
    if (n <= 0) {
        return "bundle";
    }
    // readlink adds no terminator, so its count is what ends the path.
    exe.resize(static_cast<std::size_t>(n));
    const std::string binDir = exe.substr(0, exe.find_last_of('/'));
    return binDir.substr(0, binDir.find_last_of('/')) + "/bundle";
}

// The board and sword level `level` is fought with: the steady player's, or
// the one of --board and --blocks, whose blocks add their expected attack
// or, with --sword-atk, what the sword then lacks of that attack.
SteadyLevel LevelStart(int32_t level, const BattleSimOptions& options, const std::vector<SteadyLevel>& steady) {
    // Any one of the three options sets the steady player aside entirely. Levels count from 1 and
    // the list from 0, hence the step back.
    if (!options.board && !options.blocks && !options.swordAtk) {
        return steady.at(static_cast<std::size_t>(level - 1));
    }
    SteadyLevel start;
    // A missing --board means board 1 and a missing --blocks none. The board is marked as not
    // full, so SwordOf takes the base attack from the row before it and adds the blocks' expected
    // attack.
    start.board = BoardProgress{options.board.value_or(1), options.blocks.value_or(0), false};
    start.sword = SwordOf(start.board);
    if (options.swordAtk) {
        // With a base attack of 30, --sword-atk 45 leaves 15 for the blocks. A value of 20 leaves
        // 0, not -10, so the sword still has its base of 30.
        start.sword.blockAttack = std::max(0, *options.swordAtk - start.sword.baseAttack);
    }
    return start;
}

} // namespace

// The loop checks each argument by itself and the tests after it check how they combine, so the
// options may come in any order. A repeated option keeps its last value.
ParsedOptions ParseBattleSimArgs(const std::vector<std::string>& args) {
    BattleSimOptions options;
    bool all = false;
    auto fail = [](const std::string& why) { return ParsedOptions{std::nullopt, why + "\n" + kUsage}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--all" || arg == "--table" || arg == "--steady") {
            (arg == "--all" ? all : arg == "--table" ? options.table : options.steady) = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return fail("battlesim: " + arg + (arg.rfind("--", 0) == 0 ? " needs a value" : " is not an option"));
        }
        // The next argument is taken as the value even when it looks like an option: "--level
        // --table" is reported as --table not being a whole number.
        const std::string& value = args[++i];
        int32_t number = 0;
        if (arg == "--sword-atk") {
            int32_t attack = 0;
            if (!ParseNumber(value, attack) || attack < 0) {
                return fail("battlesim: --sword-atk takes a whole number, 0 or more");
            }
            options.swordAtk = attack;
        } else if (arg == "--level" || arg == "--board" || arg == "--blocks") {
            if (!ParseNumber(value, number)) {
                return fail("battlesim: " + arg + " takes a whole number, not \"" + value + "\"");
            }
            if (arg == "--level" && (number < 1 || number > kLevels)) {
                return fail("battlesim: --level takes 1 to 50");
            }
            if (arg == "--board" && (number < 1 || number > 7)) {
                return fail("battlesim: --board takes 1 to 7");
            }
            if (arg == "--blocks" && (number < 0 || number > kMostBlocksOnABoard)) {
                return fail("battlesim: --blocks takes 0 to " + std::to_string(kMostBlocksOnABoard));
            }
            (arg == "--level" ? options.level : arg == "--board" ? options.board : options.blocks) = number;
        } else if (arg == "--seed") {
            if (!ParseNumber(value, options.seed)) {
                return fail("battlesim: --seed takes a whole number, not \"" + value + "\"");
            }
        } else if (arg == "--bot") {
            if (value != "steady" && value != "idle") {
                return fail("battlesim: --bot is steady or idle");
            }
            options.bot = value == "steady" ? test::BattleBot::Kind::Steady : test::BattleBot::Kind::Idle;
        } else if (arg == "--bundle") {
            options.bundle = value;
        } else {
            return fail("battlesim: " + arg + " is not an option");
        }
    }
    if (options.steady) {
        return all || options.level || options.table ? fail("battlesim: --steady goes alone")
                                                     : ParsedOptions{options, {}};
    }
    // Equal means both or neither: --all with --level compares true with true, no mode at all
    // false with false, and both are refused.
    if (all == options.level.has_value()) {
        return fail("battlesim: give --level N or --all");
    }
    // These options describe one starting board, which would otherwise be applied to all the
    // levels alike.
    if (all && (options.board || options.blocks || options.swordAtk)) {
        return fail("battlesim: --board, --blocks and --sword-atk go with --level");
    }
    return ParsedOptions{options, {}};
}

std::optional<std::string> LoadBundleTables(const std::string& bundle) {
    const std::string folder = bundle.empty() ? DefaultBundle() : bundle;
    // Drops the tables of an earlier load, so that Init starts on a new instance.
    TableMgr::ResetInstanceForTest();
    try {
        TableMgr::Instance().Init([&folder](const std::string& name) -> std::optional<TableBuffer> {
            std::ifstream file(folder + "/" + name, std::ios::binary);
            if (!file) {
                // A file that cannot be opened is handed to Init as nothing; an exception out of
                // Init is what becomes the error text below.
                return std::nullopt;
            }
            return TableBuffer(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
        });
    } catch (const std::exception& e) {
        return "battlesim: the tables in " + folder + " could not be loaded: " + e.what();
    }
    return std::nullopt;
}

// The bot is a parameter of its own, beside options.bot, because LevelTableRow fights each level
// with both kinds. Both fights get the same seed and sword, so their rows compare the bots alone.
test::HeadlessBattle::Result PlayLevel(int32_t level, const SwordValues& sword, const BattleSimOptions& options,
                                       test::BattleBot::Kind bot) {
    test::HeadlessBattle::Options run;
    run.gameLevel = level;
    run.sword = sword;
    run.bot = bot;
    run.seed = options.seed;
    run.keepEvents = false;
    // The same fallback as in LoadBundleTables, so tables and arena come from one folder.
    run.arenaBundle = options.bundle.empty() ? DefaultBundle() : options.bundle;
    test::HeadlessBattle battle(run);
    battle.Start();
    return battle.RunToEnd();
}

std::string SimulateLevel(int32_t level, const BattleSimOptions& options, const std::vector<SteadyLevel>& steady) {
    // The ordered form keeps the keys in the order they are set here, so moving a line changes the
    // output.
    nlohmann::ordered_json line;
    line["level"] = level;
    const test::HeadlessBattle::Result result =
        PlayLevel(level, LevelStart(level, options, steady).sword, options, options.bot);
    line["result"] = test::OutcomeName(result.outcome);
    line["logic_ms"] = result.logicMs;
    line["ticks"] = result.ticks;
    line["kills"] = result.kills;
    line["coins"] = result.coins;
    line["hero_hp"] = result.heroHp;
    line["trace_hash"] = result.traceHash;
    return line.dump();
}

std::string SteadyLines(const std::vector<SteadyLevel>& steady) {
    std::string lines;
    for (std::size_t i = 0; i < steady.size(); ++i) {
        const SteadyLevel& start = steady[i];
        nlohmann::ordered_json line;
        line["level"] = i + 1;
        line["board"] = start.board.board;
        line["blocks"] = start.board.blocks;
        line["full"] = start.board.full;
        line["draws"] = start.draws;
        line["base_atk"] = start.sword.baseAttack;
        line["block_atk"] = start.sword.blockAttack;
        // What winning this level pays. The steady player spends it before the next level, so its
        // effect on the board shows first in the next line.
        line["kill_coins"] = LevelKillCoins(static_cast<int32_t>(i + 1));
        lines += line.dump() + "\n";
    }
    return lines;
}

// The eleven columns have to match the cells of LevelTableRow in number and order.
std::string LevelTableHeader() {
    return "| Level | Board | Blocks | Draws | Sword | Hero Atk | Steady | Logic time | Hero HP | Kill coins | Idle |\n"
           "|------:|------:|-------:|------:|------:|---------:|--------|-----------:|--------:|-----------:|------|"
           "\n";
}

// Fights the level twice, first with the steady bot, whose outcome, time, health and coins fill
// the row, then with the idle bot, of which only the outcome is shown.
std::string LevelTableRow(int32_t level, const BattleSimOptions& options, const std::vector<SteadyLevel>& steady) {
    const SteadyLevel start = LevelStart(level, options, steady);
    const BoardProgress& board = start.board;
    const SwordValues& sword = start.sword;
    // Without the table or the row, the hero's own attack and full health count as 0 and the row
    // is still written.
    const BattleAgentGrowth* hero = TableMgr::Instance().TbBattleAgentGrowth() != nullptr
                                        ? TableMgr::Instance().TbBattleAgentGrowth()->GetOrDefault(kHeroGrowthId)
                                        : nullptr;
    const int32_t heroAtk =
        BattleScene::HeroAttack(hero != nullptr ? hero->Atk : 0, sword.baseAttack, sword.blockAttack);
    const int32_t heroHp = hero != nullptr ? hero->MaxHp : 0;
    const test::HeadlessBattle::Result won = PlayLevel(level, sword, options, test::BattleBot::Kind::Steady);
    const test::HeadlessBattle::Result idle = PlayLevel(level, sword, options, test::BattleBot::Kind::Idle);
    // Cut to tenths, not rounded: 83960 ms gives 83 and 839 % 10 = 9, so 83.9.
    const std::string seconds = std::to_string(won.logicMs / 1000) + "." + std::to_string(won.logicMs / 100 % 10);
    return "| " + std::to_string(level) + " | " + std::to_string(board.board) + (board.full ? " (full)" : "") + " | " +
           std::to_string(board.full ? 0 : board.blocks) + " | " + std::to_string(start.draws) + " | " +
           std::to_string(sword.baseAttack) + " + " + std::to_string(sword.blockAttack) + " | " +
           std::to_string(heroAtk) + " | " + test::OutcomeName(won.outcome) + " | " + seconds + " s | " +
           std::to_string(won.heroHp) + " / " + std::to_string(heroHp) + " | " + std::to_string(won.coins) + " | " +
           test::OutcomeName(idle.outcome) + " |\n";
}

int RunBattleSim(const std::vector<std::string>& args, std::string& out, std::string& err) {
    const ParsedOptions parsed = ParseBattleSimArgs(args);
    if (!parsed.options) {
        err += parsed.error + "\n";
        return 2;
    }
    const BattleSimOptions& options = *parsed.options;
    if (const auto failure = LoadBundleTables(options.bundle)) {
        err += *failure + "\n";
        return 1;
    }
    const std::vector<SteadyLevel> steady = SteadyLevels();
    if (options.steady) {
        out += SteadyLines(steady);
        return 0;
    }
    // One loop serves both modes: --level 7 runs from 7 to 7, and --all from 1 to 50.
    const int32_t first = options.level.value_or(1);
    const int32_t last = options.level.value_or(kLevels);
    if (options.table) {
        out += LevelTableHeader();
    }
    for (int32_t level = first; level <= last; ++level) {
        out += options.table ? LevelTableRow(level, options, steady) : SimulateLevel(level, options, steady) + "\n";
    }
    return 0;
}

} // namespace bb
