// The skill system's tick with boss-sized sequences: ten beams at once, each
// a cast of a wait, one hundred damage checks 0.1 s apart and a per-update
// beam move, recast as soon as one ends. Once the pools hold enough records,
// a tick and a recast allocate nothing.
#include "AllocationCounter.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Skills/SkillSequence.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Systems/SkillSystem.h"
#include "Core/Logic/Time/LogicTickMgr.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

struct Beam {
    std::shared_ptr<bb::SkillSystem> system;
    std::shared_ptr<bb::SkillSequence> sequence;
    long long checks = 0;
    long long moves = 0;

    void Cast() {
        sequence = bb::SkillSequence::Sequence({}, system);
        sequence->AppendInterval(0.5f);
        sequence->OnUpdate([this] { ++moves; });
        for (int i = 0; i < 100; ++i) {
            sequence->AppendCallback([this] { ++checks; });
            sequence->AppendInterval(0.1f);
        }
        sequence->OnComplete([this] { sequence = nullptr; });
    }
};

void BM_SkillSystemTickTenBeams(benchmark::State& state) {
    bb::LogicTickMgr::Instance().Init();
    auto system = std::make_shared<bb::SkillSystem>();
    system->Setup();
    std::vector<Beam> beams(10);
    for (Beam& beam : beams) {
        beam.system = system;
        beam.Cast();
    }
    auto tick = [&] {
        system->Simulate();
        system->LateSimulate();
        for (Beam& beam : beams) {
            if (beam.sequence == nullptr) {
                beam.Cast();
            }
        }
    };
    for (int i = 0; i < 1000; ++i) { // warm-up: the pools fill
        tick();
    }
    const long long before = bench::allocationCount.load();
    for (auto _ : state) {
        tick();
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    long long checks = 0;
    for (const Beam& beam : beams) {
        checks += beam.checks;
    }
    benchmark::DoNotOptimize(checks);
    system->VisualDestroy();
}

BENCHMARK(BM_SkillSystemTickTenBeams);

} // namespace

BENCHMARK_MAIN();
