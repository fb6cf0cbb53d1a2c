/*
 * Turns the command line into options, plays the battles in a headless game and maps the outcome
 * to an exit status. Parsing yields either options or an error text, and the run stops with 2 on
 * the latter before anything is created. Otherwise the game calls back into the player through its
 * pointer source, so the player and the temporary folder are declared before the game runs and
 * outlive it. The game's own failure status takes precedence over the player's.
 */
#include "autoplay/AutoPlay.h"

#include "App/GameApp.h"
#include "autoplay/ScreenPlayer.h"
#include "support/TempDir.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <ostream>

namespace bb::autoplay {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage = "usage: autoplay --levels N [--seed S] [--data-dir DIR] [--screenshot-dir DIR] "
                               "[--bot steady|idle] [--bundle-dir DIR] [--table]";

// The whole text must be the number: "12x" stops at the x, so ptr is not end and it is refused, as
// are an empty text and a value that overflows Int.
template <class Int>
bool ParseNumber(const std::string& text, Int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

ParsedAutoPlay ParseAutoPlayArgs(const std::vector<std::string>& args) {
    AutoPlayOptions options;
    auto fail = [](const std::string& why) { return ParsedAutoPlay{std::nullopt, "autoplay: " + why + "\n" + kUsage}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Handled ahead of the value check because this flag takes no value and may come last.
        if (arg == "--table") {
            options.table = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            return fail(arg + (arg.rfind("--", 0) == 0 ? " needs a value" : " is not an option"));
        }
        // The extra step of i consumes the value, whatever it looks like: in "--seed --table" the
        // second word is read as the seed and refused.
        const std::string& value = args[++i];
        if (arg == "--levels") {
            if (!ParseNumber(value, options.levels) || options.levels < 1) {
                return fail("--levels takes a whole number of battles, 1 or more");
            }
        } else if (arg == "--seed") {
            // Unsigned parsing refuses a minus sign, so "-1" is an error and does not wrap round
            // to a huge seed.
            uint64_t seed = 0;
            if (!ParseNumber(value, seed)) {
                return fail("--seed takes a whole number, not \"" + value + "\"");
            }
            options.seed = seed;
        } else if (arg == "--bot") {
            if (value != "steady" && value != "idle") {
                return fail("--bot is steady or idle");
            }
            options.bot = value == "steady" ? test::BattleBot::Kind::Steady : test::BattleBot::Kind::Idle;
        } else if (arg == "--data-dir") {
            options.dataDir = fs::path(value);
        } else if (arg == "--screenshot-dir") {
            options.screenshotDir = fs::path(value);
        } else if (arg == "--bundle-dir") {
            options.bundleDir = fs::path(value);
        } else {
            return fail(arg + " is not an option");
        }
    }
    // Still at the default 0 only when --levels was not given, since its branch refuses anything
    // below 1.
    if (options.levels < 1) {
        return fail("give --levels N");
    }
    return ParsedAutoPlay{options, {}};
}

int RunAutoPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                const std::function<void(const LevelLine&)>& onLevel) {
    const ParsedAutoPlay parsed = ParseAutoPlayArgs(args);
    if (!parsed.options) {
        err << parsed.error << "\n";
        return 2;
    }
    const AutoPlayOptions& options = *parsed.options;
    // A fresh start: a new folder, removed afterwards.
    std::unique_ptr<test::TempDir> fresh;
    if (!options.dataDir) {
        try {
            fresh = std::make_unique<test::TempDir>();
        } catch (const std::exception& e) {
            err << "autoplay: no folder for a fresh start: " << e.what() << "\n";
            return 1;
        }
    }
    ScreenPlayer player({.levels = options.levels, .bot = options.bot, .table = options.table, .onLevel = onLevel}, out,
                        err);
    GameApp::Options game;
    game.headless = true;
    // A temporary folder exists exactly when no data folder was given, so one of the two is there
    // to use.
    game.dataDir = fresh != nullptr ? fresh->Path() : *options.dataDir;
    game.seed = options.seed.value_or(1);
    game.bundleDir = options.bundleDir;
    game.screenshotDir = options.screenshotDir;
    game.pointerSource = [&player](int64_t frame) { player.Frame(frame); };

    const auto started = std::chrono::steady_clock::now();
    const int gameStatus = GameApp(std::move(game)).Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (gameStatus != 0) {
        return gameStatus;
    }
    // A negative status means the player had not finished when the game stopped, even though the
    // game itself reported success.
    if (player.Status() < 0) {
        err << "autoplay: the game ended before the battles were played\n";
        return 1;
    }
    // The timing goes to err, which keeps this varying figure out of the lines written to out.
    err << "autoplay: " << player.Lines().size() << " battles in " << wall << " s\n";
    return player.Status();
}

} // namespace bb::autoplay
