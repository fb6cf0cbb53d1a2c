// The saved record and the files beside it across several starts of the
// game.
#include "support/GameProcess.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
using bb::test::ReadWholeFile;

// An unreadable record gives a new one, which asks for the terms first; a
// player who closes the game there never lets it save, so the next start
// meets the same text again. Three such starts keep one copy of it.
TEST(SavedRecordRuns, ThreeStartsOnTheSameUnreadableRecordKeepOneBackup) {
    bb::test::TempDir dir;
    const std::string bad = "{\"gameLevel\":12,\"coin\":4";
    const fs::path data = dir / "data";
    fs::create_directory(data);
    std::ofstream(data / "preferences.json")
        << nlohmann::json{{"format", 1}, {"entries", {{"UserDatas", bad}, {"ReportFirstEnter", 1}}}}.dump();
    std::ofstream(dir / "quit.pointer") << "20 quit\n";
    for (int start = 0; start < 3; ++start) {
        const support::GameRun run = support::RunGame({"--headless", "--frames", "60", "--pointer-script",
                                                       (dir / "quit.pointer").string(), "--data-dir", data.string()},
                                                      {}, std::chrono::seconds(60));
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.signal, 0) << run.output;
        ASSERT_NE(run.output.find("is kept as \"UserDatas.corrupt\""), std::string::npos) << run.output;
    }
    const nlohmann::json entries = nlohmann::json::parse(ReadWholeFile(data / "preferences.json"))["entries"];
    EXPECT_EQ(entries["UserDatas"], bad) << "no start got as far as saving";
    EXPECT_EQ(entries["UserDatas.corrupt"], bad);
    EXPECT_FALSE(entries.contains("UserDatas.corrupt.2")) << entries.dump();
}

// The log of years of play: a log already past its limit moves aside at the
// next start, and the new start's lines begin a new file.
TEST(SavedRecordRuns, ALogPastItsLimitMovesAsideAtTheNextStart) {
    bb::test::TempDir dir;
    const std::string old(1024 * 1024 + 100, 'o');
    std::ofstream(dir / "blockblade.log") << old;
    const support::GameRun run = support::RunGame({"--headless", "--frames", "60", "--pointer-script",
                                                   bb::test::SourcePath("scripts/first-start.pointer").string(),
                                                   "--data-dir", dir.Path().string()});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadWholeFile(dir / "blockblade.log.1"), old);
    const std::string log = ReadWholeFile(dir / "blockblade.log");
    EXPECT_EQ(log.rfind("[info] start-up: settings", 0), 0u) << log.substr(0, 200);
    EXPECT_LT(log.size(), 64u * 1024);
}

} // namespace
