// Loading the twelve shipped table files from memory into TableMgr, in rows
// and bytes per second, beside a plain memcpy of the same bytes.
#include "Core/Model/TableMgr/TableMgr.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct ShippedTables {
    std::map<std::string, std::vector<uint8_t>> files;
    std::size_t bytes = 0;
    std::size_t rows = 0;
};

// The keys of ShippedTables::files. Init asks for each table by name and the lookups use at(),
// which throws for a name not listed here, so a table added to TableMgr needs its name added too.
const char* const kNames[] = {"tbsounds",          "tbbattleagentbasic", "tbbattleagentgrowth", "tblevelmonsters",
                              "tbagentattack",     "tbagentskill",       "tblevelmap",          "tbdrawblock",
                              "tbdrawblockcommon", "tbblockshape",       "tbblockgrowth",       "tbswordgrowth"};

// The compiled files of this build, read once.
const ShippedTables& Shipped() {
    // Built on the first call only. Both benchmarks call Shipped() ahead of their timed loops,
    // which keeps disk reads out of the measurements.
    static const ShippedTables shipped = [] {
        ShippedTables tables;
        for (const char* name : kNames) {
            std::ifstream in(std::string(BB_BUNDLE_DIR) + "/" + name, std::ios::binary);
            std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // A file that can't be opened also reads as an empty vector, so this one test covers
            // both missing and empty files.
            if (bytes.empty()) {
                std::fprintf(stderr, "no table file %s in %s\n", name, BB_BUNDLE_DIR);
                std::exit(1);
            }
            // The size is added before the move below, which gives the bytes away.
            tables.bytes += bytes.size();
            tables.files[name] = std::move(bytes);
        }
        // One untimed load, made just to count the rows.
        bb::TableMgr::ResetInstanceForTest();
        bb::TableMgr::Instance().Init([&](const std::string& name) -> std::optional<bb::TableBuffer> {
            return bb::TableBuffer(tables.files.at(name));
        });
        const bb::TableMgr& mgr = bb::TableMgr::Instance();
        tables.rows = mgr.TbSounds()->DataList().size() + mgr.TbBattleAgentBasic()->DataList().size() +
                      mgr.TbBattleAgentGrowth()->DataList().size() + mgr.TbLevelMonsters()->DataList().size() +
                      mgr.TbAgentAttack()->DataList().size() + mgr.TbAgentSkill()->DataList().size() +
                      mgr.TbLevelMap()->DataList().size() + mgr.TbDrawBlock()->DataList().size() +
                      mgr.TbDrawBlockCommon()->DataList().size() + mgr.TbBlockShape()->DataList().size() +
                      mgr.TbBlockGrowth()->DataList().size() + mgr.TbSwordGrowth()->DataList().size();
        return tables;
    }();
    return shipped;
}

// Call after the timed loop, when the iteration count is final. Bytes are multiplied by the
// iterations here, but rows are given for one iteration and the flag does the scaling: 1000 rows
// over 200 iterations in 0.5 s show as 400,000 rows/s.
void Report(benchmark::State& state) {
    const ShippedTables& tables = Shipped();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tables.bytes));
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(tables.rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LoadTablesIntoTableMgr(benchmark::State& state) {
    const ShippedTables& tables = Shipped();
    for (auto _ : state) {
        // The reset is inside the loop, so its cost counts as part of each load.
        bb::TableMgr::ResetInstanceForTest();
        bb::TableMgr::Instance().Init([&](const std::string& name) -> std::optional<bb::TableBuffer> {
            return bb::TableBuffer(tables.files.at(name));
        });
        benchmark::DoNotOptimize(bb::TableMgr::Instance().TbSwordGrowth());
    }
    Report(state);
}

// Copies the files end to end into one buffer allocated before timing starts. Files of 100 and 50
// bytes would land at offsets 0 and 100, and the last copy ends exactly at tables.bytes.
void BM_MemcpySameBytes(benchmark::State& state) {
    const ShippedTables& tables = Shipped();
    std::vector<uint8_t> target(tables.bytes);
    for (auto _ : state) {
        uint8_t* at = target.data();
        for (const auto& [name, bytes] : tables.files) {
            std::memcpy(at, bytes.data(), bytes.size());
            at += bytes.size();
        }
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    Report(state);
}

BENCHMARK(BM_LoadTablesIntoTableMgr);
BENCHMARK(BM_MemcpySameBytes);

} // namespace

// Replaces BENCHMARK_MAIN because the ratio needs both results after the run. The lookup keys are
// the benchmark function names and must change with them. Timings of 3000 ns and 1000 ns print
// 3.0x.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double load = reporter.nanos["BM_LoadTablesIntoTableMgr"];
    const double copy = reporter.nanos["BM_MemcpySameBytes"];
    if (load > 0 && copy > 0) {
        std::printf("%zu rows in %zu bytes; loading / memcpy of the same bytes: %.1fx\n", Shipped().rows,
                    Shipped().bytes, load / copy);
    }
    benchmark::Shutdown();
    return 0;
}
