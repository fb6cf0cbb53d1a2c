// The battle's speed: one battle tick with 40 live enemies (and one whole
// frame of the headless driver around it, units moving the game's way), with
// the heap allocations per tick once the wave has spawned; then whole battles
// of the shipped tables as a multiple of real time (logic time simulated over
// wall time) for level 1 and for the plain level with the most enemies, level
// 1 again with the straight-line stand-in of the unit tests for comparison,
// and all that `battlesim --all` plays.
#include "AllocationCounter.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "CrowdBattle.h"
#include "battlesim/BattleSim.h"
#include "battlesim/SteadyPlayer.h"
#include "support/BattleTables.h"
#include "support/HeadlessBattle.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

void BM_BattleTick40Enemies(benchmark::State& state) {
    bb::test::HeadlessBattle battle(bench::CrowdBattle::Options(false));
    bench::CrowdBattle::Start(battle);
    bb::BattleScene& scene = battle.Scene();
    const long long before = bench::allocationCount.load();
    for (auto _ : state) {
        scene.Update();
        bb::LogicTickMgr::Instance().Tick();
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    state.counters["enemies"] = static_cast<double>(scene.GetGroup(bb::UnitType::Enemy)->Count());
}

void BM_HeadlessFrame40Enemies(benchmark::State& state) {
    bb::test::HeadlessBattle battle(bench::CrowdBattle::Options());
    bench::CrowdBattle::Start(battle);
    const long long before = bench::allocationCount.load();
    for (auto _ : state) {
        battle.Frame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
}

void LoadShipped() {
    if (const auto failure = bb::LoadBundleTables(BB_BUNDLE_DIR)) {
        std::fprintf(stderr, "%s\n", failure->c_str());
        std::exit(1);
    }
}

// The plain (boss-free) level that spawns the most enemies.
int32_t DensestPlainLevel() {
    std::map<int32_t, int> enemies;
    std::map<int32_t, bool> boss;
    for (const auto& row : bb::TableMgr::Instance().GetLevelMonsters()) {
        ++enemies[row->Level];
        boss[row->Level] = boss[row->Level] || row->MonsterId > 300999;
    }
    int32_t densest = 1;
    for (const auto& [level, count] : enemies) {
        if (!boss[level] && count >= enemies[densest]) {
            densest = level;
        }
    }
    return densest;
}

// A level of the shipped tables fought with the steady player's sword,
// units moving the game's way (arena) or by the straight-line stand-in.
void WholeBattle(benchmark::State& state, int32_t level, bool arena) {
    bb::test::HeadlessBattle::Options options;
    options.gameLevel = level;
    options.sword = bb::SteadyLevels().at(static_cast<std::size_t>(level - 1)).sword;
    options.keepEvents = false;
    if (arena) {
        options.arenaBundle = BB_BUNDLE_DIR;
    }
    double logicSeconds = 0;
    const char* outcome = "";
    for (auto _ : state) {
        bb::test::HeadlessBattle battle(options);
        battle.Start();
        const auto result = battle.RunToEnd();
        logicSeconds += result.logicMs / 1000.0;
        outcome = bb::test::OutcomeName(result.outcome);
    }
    state.counters["x_realtime"] = benchmark::Counter(logicSeconds, benchmark::Counter::kIsRate);
    state.SetLabel("level " + std::to_string(level) + ", " + outcome);
}

void BM_WholeBattleLevel1(benchmark::State& state) {
    LoadShipped();
    WholeBattle(state, 1, true);
}

void BM_WholeBattleDensestPlainLevel(benchmark::State& state) {
    LoadShipped();
    WholeBattle(state, DensestPlainLevel(), true);
}

// The old figure: the same battle with units walking straight.
void BM_WholeBattleLevel1StraightLine(benchmark::State& state) {
    LoadShipped();
    WholeBattle(state, 1, false);
}

// What `battlesim --all` does: the 50 levels with the steady player's sword.
void BM_BattlesimAll(benchmark::State& state) {
    LoadShipped();
    double logicSeconds = 0;
    for (auto _ : state) {
        std::string out;
        std::string err;
        bb::RunBattleSim({"--all", "--bundle", BB_BUNDLE_DIR}, out, err);
        for (std::size_t at = out.find("\"logic_ms\":"); at != std::string::npos;
             at = out.find("\"logic_ms\":", at + 1)) {
            logicSeconds += std::stod(out.substr(at + 11)) / 1000.0;
        }
    }
    state.counters["x_realtime"] = benchmark::Counter(logicSeconds, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BattleTick40Enemies);
BENCHMARK(BM_HeadlessFrame40Enemies);
BENCHMARK(BM_WholeBattleLevel1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeBattleDensestPlainLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeBattleLevel1StraightLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattlesimAll)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
