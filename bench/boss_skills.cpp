// The heaviest skill phase: a meteor shower falling on a full wave. One
// battle tick with 40 live enemies around the hero and the meteor boss's
// shower always under way (a new one is cast as soon as the last has landed),
// with the heap allocations per tick outside the casts and per cast (a
// shower's sequence is aborted when its last meteor lands, so it never goes
// back to the pool), and the meteors in the air on average.
#include "AllocationCounter.h"
#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillRunner.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/Example/MeteorShowerAscendance.h"
#include "Core/Logic/Battle/SkillBoss/SkillBossUnit.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Logic/Time/LogicTickMgr.h"
#include "CrowdBattle.h"
#include "support/BattleTables.h"
#include "support/HeadlessBattle.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

bb::SkillBossUnit* MeteorBoss(bb::BattleScene& scene) {
    for (const auto& [id, unit] : *scene.GetAllBoss()) {
        if (auto* boss = dynamic_cast<bb::SkillBossUnit*>(unit.get())) {
            return boss;
        }
    }
    return nullptr;
}

// The meteor boss joins the crowd; it never casts by itself (the joystick is
// never moved), the benchmark casts for it. The hero stays with the wave:
// its walk to the joystick start spot counts as under way for good.
void StartWave(bb::test::HeadlessBattle& battle) {
    bench::CrowdBattle::Start(
        battle,
        [](bb::test::TableFixture& tables) {
            tables.levelMonsters.push_back(bb::test::MonsterRow(2000, bench::CrowdBattle::kLevel, 1, 501001, "0,0,12"));
        },
        [](bb::BattleScene&) { bb::InputCommandSystem::isMove = true; });
}

void BM_MeteorShowerOverAFullWave(benchmark::State& state) {
    bb::test::HeadlessBattle battle(bench::CrowdBattle::Options(false));
    StartWave(battle);
    bb::BattleScene& scene = battle.Scene();
    bb::SkillBossUnit* boss = MeteorBoss(scene);
    auto* shower = boss->skillRunner->GetSkillObject<bb::MeteorShowerAscendance>().get();
    const auto castIfDone = [&] {
        if (shower->LiveSequenceCount() == 0) {
            boss->BaseAttackEff();
            return true;
        }
        return false;
    };
    // Two showers first, so every buffer has grown to its size.
    for (int i = 0; i < 2 * 160; ++i) {
        castIfDone();
        scene.Update();
        bb::LogicTickMgr::Instance().Tick();
    }
    long long castAllocs = 0;
    long long tickAllocs = 0;
    long long casts = 0;
    double inFlight = 0;
    for (auto _ : state) {
        const long long before = bench::allocationCount.load();
        const bool cast = castIfDone();
        scene.Update();
        bb::LogicTickMgr::Instance().Tick();
        const long long allocs = bench::allocationCount.load() - before;
        (cast ? castAllocs : tickAllocs) += allocs;
        casts += cast ? 1 : 0;
        inFlight += static_cast<double>(shower->MeteorsInFlight());
    }
    const double ticks = static_cast<double>(state.iterations());
    state.counters["allocs_per_tick"] = static_cast<double>(tickAllocs) / (ticks - static_cast<double>(casts));
    state.counters["allocs_per_cast"] = casts > 0 ? static_cast<double>(castAllocs) / static_cast<double>(casts) : 0;
    state.counters["meteors"] = inFlight / ticks;
    state.counters["enemies"] = static_cast<double>(scene.GetGroup(bb::UnitType::Enemy)->Count());
}

BENCHMARK(BM_MeteorShowerOverAFullWave);

} // namespace

BENCHMARK_MAIN();
