// Writing and reading a full saved record (layout 7 full with 40 placed
// blocks, 10 blocks waiting) beside a plain nlohmann parse and dump of the
// same text. The goal: the record's codec costs at most twice the plain
// parse and dump.
#include "Core/Logic/Block/BlockManager.h"
#include "Core/Logic/Block/BoardManager.h"
#include "Core/Logic/GameDataController/UserDataController.h"
#include "Core/Model/BoardData/BoardLayouts.h"
#include "Core/Model/Data/UserDataJson.h"
#include "RatioReporter.h"
#include "support/TableFixture.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace bb;

// A block shape row with only the id and the cells filled in, each cell an "a,b" offset.
BlockShape Shape(int32_t id, std::vector<std::string> items) {
    BlockShape row;
    row.Id = id;
    row.Items = std::move(items);
    return row;
}

std::shared_ptr<BlockData> Card(int32_t id) {
    auto card = std::make_shared<BlockData>();
    card->Init(id, 1);
    return card;
}

// The record, built once through the game's own board code.
const std::string& FullRecordText() {
    // The static initialiser runs on the first call and later calls return the same string, so
    // both benchmarks work on identical bytes and neither times the building.
    static const std::string text = [] {
        test::TableFixture tables;
        // Five shapes of 1, 2, 2, 3 and 3 cells. The ids 1 to 5 are the ones asked of Card below,
        // so the two have to change together.
        tables.blockShape = {Shape(1, {"0,0"}), Shape(2, {"0,0", "0,1"}), Shape(3, {"0,0", "1,0"}),
                             Shape(4, {"0,0", "0,1", "0,2"}), Shape(5, {"0,0", "1,0", "2,0"})};
        tables.LoadIntoTableMgr();
        // A fresh record goes in before the board code runs; the fields set below and the final
        // Write use this same object.
        UserData::Instance = std::make_shared<UserData>();
        UserData& r = *UserData::Instance;
        r.gameLevel = 31;
        r.coin = 12345;
        r.rollCount = 140;
        r.breakCount = 60;
        r.configurationData.firstPlay = false;
        r.GuideData.haveFinishedGuide = {1, 2, 3};
        r.setupData.haveAcceptPrevacy = 1;
        r.setupData.curLanguage = "en";
        BoardManager::Instance().Init();
        // The index counts from 0 while Cells takes the layout's number, so boards[6] and Cells(7)
        // name the same layout and must move together.
        UserDataController::SetBoardData(BoardManager::Instance().boards[6]);
        for (const auto& cell : BoardLayouts::Cells(7)) {
            // Shape 1 covers one cell, so a block on each cell fills the board without overlap; a
            // larger shape would reach into neighbouring cells.
            BoardManager::Instance().SetBlock(BlockManager::Instance().CreateBlock(Card(1))->Id, cell);
        }
        for (int i = 0; i < 10; ++i) {
            // The ids run 1 to 5 twice. These blocks are created but never given to SetBlock, so
            // they stay waiting.
            BlockManager::Instance().CreateBlock(Card(1 + i % 5));
        }
        return UserDataJson::Write(r);
    }();
    return text;
}

void BM_RecordWriteAndRead(benchmark::State& state) {
    const std::string& text = FullRecordText();
    // Parsed once ahead of the loop, so that each iteration makes one write and one read, matching
    // the one dump and one parse of the plain case.
    const std::shared_ptr<UserData> record = UserDataJson::Read(text);
    for (auto _ : state) {
        const std::string written = UserDataJson::Write(*record);
        benchmark::DoNotOptimize(UserDataJson::Read(written));
    }
    // The text's size is counted once per iteration, although it is both written and read; the
    // plain case counts the same way, so the two rates compare.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_PlainParseAndDump(benchmark::State& state) {
    const std::string& text = FullRecordText();
    for (auto _ : state) {
        const nlohmann::json parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.dump());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_RecordWriteAndRead);
BENCHMARK(BM_PlainParseAndDump);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Stays 0 if the benchmark was filtered out, and the ratio is then not printed. For example,
    // 300 us against 200 us gives 1.50x.
    const double codec = reporter.nanos["BM_RecordWriteAndRead"];
    const double plain = reporter.nanos["BM_PlainParseAndDump"];
    if (codec > 0 && plain > 0) {
        std::printf("record text of %zu bytes; codec / plain parse and dump: %.2fx (goal: at most 2x)\n",
                    FullRecordText().size(), codec / plain);
    }
    benchmark::Shutdown();
    return 0;
}
