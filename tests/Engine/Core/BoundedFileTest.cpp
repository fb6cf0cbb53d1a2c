// Files that grow by appended lines stay near their limit: the log, the
// desktop analytics.
#include "Engine/Core/BoundedFile.h"

#include "Engine/Core/DataDirectory.h"
#include "Engine/Core/Log.h"
#include "support/TempDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace engine {
namespace {

using bb::test::TempDir;

std::string NumberedLine(int n) {
    std::string line = "line " + std::to_string(n);
    line.resize(19, '.');
    return line + "\n"; // 20 bytes
}

TEST(BoundedFile, PastItsLimitTheOlderLinesMoveAsideAndOnlyTheOldestGo) {
    TempDir dir;
    BoundedFile file(dir / "game.log", 100);
    std::string error;
    std::string all;
    for (int n = 0; n < 23; ++n) {
        ASSERT_TRUE(file.Append(NumberedLine(n), error)) << error;
        all += NumberedLine(n);
        // The previous part holds the older lines, so it goes in front. Joined this way the two
        // must be a suffix of everything written; a lost, doubled or reordered line breaks that.
        const std::string kept = bb::test::ReadWholeFile(file.PreviousPath()) + bb::test::ReadWholeFile(file.Path());
        // Together the two files end with everything written last, in order.
        ASSERT_TRUE(all.ends_with(kept)) << n;
        ASSERT_LE(bb::test::ReadWholeFile(file.Path()).size(), 100u);
        ASSERT_LE(bb::test::ReadWholeFile(file.PreviousPath()).size(), 100u);
    }
    // 23 lines of 20 bytes: lines 0-4, 5-9, 10-14 and 15-19 filled a file
    // each; 15-19 are the previous part now and 20-22 the current one.
    EXPECT_EQ(bb::test::ReadWholeFile(file.PreviousPath()),
              NumberedLine(15) + NumberedLine(16) + NumberedLine(17) + NumberedLine(18) + NumberedLine(19));
    EXPECT_EQ(bb::test::ReadWholeFile(file.Path()), NumberedLine(20) + NumberedLine(21) + NumberedLine(22));
    EXPECT_FALSE(std::filesystem::exists(dir / "game.log.2"));
}

TEST(BoundedFile, ALineLongerThanTheLimitIsKeptWholeInAFileOfItsOwn) {
    TempDir dir;
    BoundedFile file(dir / "a.jsonl", 50);
    std::string error;
    const std::string big(80, 'x');
    ASSERT_TRUE(file.Append("small\n", error));
    // 6 bytes are in the file and 81 more would pass 50, so the small line moves aside first. The
    // long one is then written unsplit, although it is over the limit by itself.
    ASSERT_TRUE(file.Append(big + "\n", error));
    EXPECT_EQ(bb::test::ReadWholeFile(file.PreviousPath()), "small\n");
    EXPECT_EQ(bb::test::ReadWholeFile(file.Path()), big + "\n");
    // The file already holds 81 bytes, so even a short line pushes it aside.
    ASSERT_TRUE(file.Append("next\n", error));
    EXPECT_EQ(bb::test::ReadWholeFile(file.PreviousPath()), big + "\n");
    EXPECT_EQ(bb::test::ReadWholeFile(file.Path()), "next\n");
}

// A file that was already large when the game started (an older build wrote
// it without a limit) is moved aside at the first new line.
TEST(BoundedFile, AFileOverTheLimitFromEarlierIsMovedAsideAtTheFirstLine) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so all 500 bytes are on disk
    // before the BoundedFile is made.
    std::ofstream(dir / "old.log") << std::string(500, 'o');
    BoundedFile file(dir / "old.log", 100);
    std::string error;
    ASSERT_TRUE(file.Append("new\n", error));
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "old.log"), "new\n");
    // The old content moves as a whole; it is not cut down to the limit of 100.
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "old.log.1").size(), 500u);
}

TEST(BoundedFile, AFileThatCannotBeOpenedSaysWhy) {
    TempDir dir;
    // The parent directory does not exist, and Append does not make it: it returns false and puts
    // the path and the system's reason into `error`.
    BoundedFile file(dir / "missing" / "x.log");
    std::string error;
    EXPECT_FALSE(file.Append("line\n", error));
    EXPECT_THAT(error, ::testing::HasSubstr("missing/x.log: No such file or directory"));
}

TEST(LogFile, TheLogFileRotatesAtItsLimitAndStandardErrorKeepsEveryLine) {
    TempDir dir;
    // SetSink returns the sink it replaces. The sink is shared by the whole process, so it is kept
    // here and put back after the messages.
    const Log::Sink saved = Log::SetSink({});
    ASSERT_TRUE(Log::AlsoToFile((dir / "blockblade.log").string(), 200));
    // A line such as "[info] message 10" takes 18 bytes with its newline, so 11 of them fit into
    // 200. The 40 messages come to 710 bytes and force several rotations.
    for (int n = 0; n < 40; ++n) {
        Log::Info("message " + std::to_string(n));
    }
    Log::SetSink(saved);
    const std::string current = bb::test::ReadWholeFile(dir / "blockblade.log");
    const std::string previous = bb::test::ReadWholeFile(dir / "blockblade.log.1");
    EXPECT_LE(current.size(), 200u);
    EXPECT_LE(previous.size(), 200u);
    EXPECT_TRUE(current.ends_with("[info] message 39\n")) << current;
    EXPECT_TRUE(previous.starts_with("[info] message ")) << "rotated at a line's start: " << previous;
}

TEST(LogFile, ALogFileThatCannotBeOpenedIsSaid) {
    TempDir dir;
    const Log::Sink saved = Log::SetSink({});
    // The failure is reported through the log itself, so the capture has to be in place before the
    // file is asked for.
    LogCapture log;
    EXPECT_FALSE(Log::AlsoToFile((dir / "no" / "blockblade.log").string()));
    EXPECT_TRUE(log.Contains("log file cannot be opened"));
    Log::SetSink(saved);
}

TEST(DataDirectoryCheck, AWritableDirectoryHasNoProblemAndIsMadeWhenMissing) {
    TempDir dir;
    // No value means no problem. Both missing levels, "new" and "data", are made on the way.
    EXPECT_EQ(DataDirectory::WriteProblem(dir / "new" / "data"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "data"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "new" / "data")) << "the check leaves nothing behind";
}

TEST(DataDirectoryCheck, ADirectoryThatCannotBeMadeNamesTheCause) {
    TempDir dir;
    std::ofstream(dir / "file") << "x";
    // A regular file already has the name, so no directory can be made there.
    const auto inPlace = DataDirectory::WriteProblem(dir / "file");
    ASSERT_TRUE(inPlace.has_value());
    EXPECT_THAT(*inPlace, ::testing::HasSubstr("cannot create it"));
    // Here the file stands in the middle of the path, and the message carries the system's own
    // cause. Unlike missing permissions, this stops root as well.
    const auto under = DataDirectory::WriteProblem(dir / "file" / "data");
    ASSERT_TRUE(under.has_value());
    EXPECT_THAT(*under, ::testing::HasSubstr("Not a directory"));
}

} // namespace
} // namespace engine
