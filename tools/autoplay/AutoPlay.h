#pragma once

#include "support/BattleBot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace bb::autoplay {

struct LevelLine;

// autoplay --levels N [--seed S] [--data-dir DIR] [--screenshot-dir DIR]
//          [--bot steady|idle] [--bundle-dir DIR] [--table]
//
// Runs the game headless as `blockblade --headless` does (the same run, over
// the same bundle) and plays N battles through its screens (ScreenPlayer),
// printing one JSON line per battle and a summary line (with --table, the
// rows of a Markdown table instead; content/README.md shows it). Without --data-dir
// it plays from a fresh start in a new folder that it removes afterwards.
// Exit status: 0 when the N battles were played, 1 when the player gave up
// (nothing changed on a screen for 120 s of game time) or the game failed
// to start, 2 for wrong arguments.
struct AutoPlayOptions {
    int32_t levels = 0;
    std::optional<uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> screenshotDir;
    std::optional<std::filesystem::path> bundleDir;
    test::BattleBot::Kind bot = test::BattleBot::Kind::Steady;
    bool table = false;
};

struct ParsedAutoPlay {
    std::optional<AutoPlayOptions> options;
    std::string error;
};
ParsedAutoPlay ParseAutoPlayArgs(const std::vector<std::string>& args);

// The whole program; `onLevel` (for tests) sees every finished battle while
// the game still runs.
int RunAutoPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::function<void(const LevelLine&)>& onLevel = {});

} // namespace bb::autoplay
