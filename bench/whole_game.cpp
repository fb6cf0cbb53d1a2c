// The whole game's speed: the autoplayer plays 50 levels of the real game
// headless from a fresh start, without pictures, and the game time it plays
// is measured against the wall time it takes (goal: 50 times real time).
// One run, as one process plays the game once.
#include "autoplay/AutoPlay.h"
#include "autoplay/LevelLog.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sstream>
#include <string>

namespace {

constexpr int kLevels = 50;

void BM_WholeGame50Levels(benchmark::State& state) {
    double gameSeconds = 0;
    int wins = 0;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        double battleSeconds = 0;
        const int status =
            bb::autoplay::RunAutoPlay({"--levels", std::to_string(kLevels), "--bundle-dir", BB_BUNDLE_DIR}, out, err,
                                      [&](const bb::autoplay::LevelLine& line) {
                                          battleSeconds += line.frames / 60.0;
                                          wins += line.result == "win" ? 1 : 0;
                                      });
        if (status != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        // The summary line: "game_seconds" is all the game time played.
        const std::string summary = out.str().substr(out.str().rfind('{'));
        const std::size_t at = summary.find("\"game_seconds\":");
        gameSeconds += std::stod(summary.substr(at + 15));
        state.counters["battle_seconds"] = battleSeconds;
    }
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["wins"] = wins;
}

BENCHMARK(BM_WholeGame50Levels)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
