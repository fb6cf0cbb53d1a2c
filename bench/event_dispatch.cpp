// The event bus against plain calls: one dispatch of an event with a unit id
// to three handlers, beside three direct calls of the same handlers.
#include "AllocationCounter.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// The three handlers shared by every benchmark here, called directly in one and through the bus in
// the others. Each does a single cheap operation, so the timings show the cost of getting to it.
// The noinline attribute keeps them real calls; inlined into the loop, the direct case would no
// longer measure calls at all.
struct Listener {
    long long sum = 0;
    [[gnu::noinline]] void OnA(bb::CoreEvent& e) { sum += e.long1; }
    [[gnu::noinline]] void OnB(bb::CoreEvent& e) { sum ^= e.long1; }
    [[gnu::noinline]] void OnC(bb::CoreEvent& e) { sum += e.int1; }
};

// The sum carries on from one benchmark to the next and its value means nothing; it is only handed
// to DoNotOptimize so that the handlers' work counts as used.
Listener listener;

void BM_DirectCalls(benchmark::State& state) {
    bb::CoreEvent e;
    e.type = bb::EEventType::UnitAttacked;
    long long id = 0;
    for (auto _ : state) {
        e.long1 = ++id;
        e.int1 = 3;
        // Lets the event's address escape, so the two stores above have to be made on every
        // iteration, as a dispatch would have to fill its event.
        benchmark::DoNotOptimize(&e);
        listener.OnA(e);
        listener.OnB(e);
        listener.OnC(e);
    }
    benchmark::DoNotOptimize(listener.sum);
}

// The library may call this several times while it settles on an iteration count, so each call
// sets the bus up with Init and ends with Release.
void BM_EventMgrDispatch(benchmark::State& state) {
    auto& bus = bb::EventMgr::Instance();
    bus.Init();
    bus.Register<&Listener::OnA>(bb::EEventType::UnitAttacked, &listener);
    bus.Register<&Listener::OnB>(bb::EEventType::UnitAttacked, &listener);
    bus.Register<&Listener::OnC>(bb::EEventType::UnitAttacked, &listener);
    for (int i = 0; i < 100; ++i) { // warm-up: the pool makes its record
        bus.Dispatch(bb::EEventType::UnitAttacked, int64_t{i}, int32_t{3});
    }
    // Read after registration and warm-up, so their allocations stay out of the count per
    // dispatch.
    const long long before = bench::allocationCount.load();
    int64_t id = 0;
    for (auto _ : state) {
        bus.Dispatch(bb::EEventType::UnitAttacked, ++id, int32_t{3});
    }
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(bench::allocationCount.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listener.sum);
    bus.Release();
}

// The same dispatch after 20,000 dispatches whose handler threw: each
// record came back, so the pool and the cost are what they were.
struct Thrower {
    [[noreturn]] void OnEvent(bb::CoreEvent&) { throw std::runtime_error("handler failed"); }
};

void BM_EventMgrDispatchAfterThrows(benchmark::State& state) {
    auto& bus = bb::EventMgr::Instance();
    bus.Init();
    Thrower thrower;
    // Registered for UnitDie alone: the timed loop dispatches UnitAttacked and never reaches the
    // throwing handler. The thrower is a local, so Release has to come before the function
    // returns.
    bus.Register<&Thrower::OnEvent>(bb::EEventType::UnitDie, &thrower);
    for (int i = 0; i < 20000; ++i) {
        try {
            bus.Dispatch(bb::EEventType::UnitDie, int64_t{i});
        } catch (const std::runtime_error&) {
        }
    }
    bus.Register<&Listener::OnA>(bb::EEventType::UnitAttacked, &listener);
    bus.Register<&Listener::OnB>(bb::EEventType::UnitAttacked, &listener);
    bus.Register<&Listener::OnC>(bb::EEventType::UnitAttacked, &listener);
    int64_t id = 0;
    for (auto _ : state) {
        bus.Dispatch(bb::EEventType::UnitAttacked, ++id, int32_t{3});
    }
    // Has to be read before Release, while the pool still reflects the 20,000 throws.
    state.counters["pooled_records"] = static_cast<double>(bus.Pool()->TotalCount());
    benchmark::DoNotOptimize(listener.sum);
    bus.Release();
}

BENCHMARK(BM_DirectCalls);
BENCHMARK(BM_EventMgrDispatch);
BENCHMARK(BM_EventMgrDispatchAfterThrows);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a filter has no entry, and operator[] then yields 0, which the tests
    // below turn into no output. Both times must be in the same unit: 4 ns direct and 14 ns
    // dispatched print 3.50x.
    const double direct = reporter.nanos["BM_DirectCalls"];
    const double bus = reporter.nanos["BM_EventMgrDispatch"];
    if (direct > 0 && bus > 0) {
        std::printf("dispatch / direct calls: %.2fx (goal: at most 5x)\n", bus / direct);
    }
    const double afterThrows = reporter.nanos["BM_EventMgrDispatchAfterThrows"];
    if (bus > 0 && afterThrows > 0) {
        std::printf("dispatch after 20000 throwing dispatches / before: %.2fx (goal: about 1x)\n", afterThrows / bus);
    }
    benchmark::Shutdown();
    return 0;
}
