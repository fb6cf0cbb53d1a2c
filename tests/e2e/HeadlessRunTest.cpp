// The game executable, run headless as a player or CI would run it.
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// blockblade sits beside this test program; its bundle beside the bin folder.
fs::path BinDir() {
    // Resolving the link to the running program makes this work from any working directory.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

struct GameRun {
    // Stays -1 if the command could not be started or did not exit normally.
    int status = -1;
    std::string output;
};

// Runs one shell command and collects both of its output streams in the order they arrive. The
// redirection is added at the end, so in a chain of commands it would cover only the last.
GameRun RunCommand(const std::string& shellCommand) {
    const std::string command = shellCommand + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // Reads to the end of the output before waiting; a program blocked on a full pipe would never
    // exit.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

GameRun RunGame(const std::string& arguments) {
    // The shell splits the arguments, so paths in them must contain no spaces.
    return RunCommand((BinDir() / "blockblade").string() + " " + arguments);
}

// A first start waits for the player's consent: the scripted player taps
// Agree at frame 60, and the run ends after 90 frames in all.
TEST(HeadlessRun, StartsUpRunsItsFramesQuitsAndExitsZero) {
    // An empty data directory is what makes this a first start.
    bb::test::TempDir data;
    const GameRun run =
        RunGame("--headless --frames 90 --seed 7 --pointer-script " +
                bb::test::SourcePath("scripts/first-start.pointer").string() + " --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("start-up: settings"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("start-up: battle scene"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("release: analytics"));
    EXPECT_TRUE(fs::exists(data.Path() / "preferences.json"));
    // The log file is checked apart from the console output, as the same start-up steps must reach
    // both.
    std::ifstream log(data.Path() / "blockblade.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_THAT(logged, ::testing::HasSubstr("[info] start-up: tables"));
}

TEST(HeadlessRun, ADamagedTableFailsStartUpWithTheStepAndTheCause) {
    bb::test::TempDir copy;
    const fs::path bundle = copy.Path() / "bundle";
    fs::copy(BinDir().parent_path() / "bundle", bundle, fs::copy_options::recursive);
    // Opened for appending, so the table keeps its content and grows by one byte. The other assets
    // stay whole, so the failure must name this one.
    std::ofstream(bundle / "tbblockshape", std::ios::binary | std::ios::app) << "x";
    bb::test::TempDir data;
    const GameRun run =
        RunGame("--headless --frames 5 --data-dir " + data.Path().string() + " --bundle-dir " + bundle.string());
    // A failed start-up exits with 1, while a bad command line exits with 2.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("asset tbblockshape (bytes) is damaged and will not be served"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("blockblade: start-up failed at tables: table \"tbblockshape\""));
}

// Gives an empty string when the file does not exist, so a check that something is absent also
// holds for a run that saved nothing.
std::string SavedPreferences(const fs::path& dataDir) {
    std::ifstream in(dataDir / "preferences.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Moves on by one character after each match, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Ending a run before start-up finished is a normal quit: by its frames on
// a first start that nobody agrees to, or by a signal (timeout's SIGTERM
// after two seconds; timeout 60 guards against a run that never ends).
TEST(HeadlessRun, ARunEndedBeforeTheTermsAreAgreedToIsANormalQuit) {
    struct Case {
        const char* how;
        // Here %s stands for the game's path, and the text ends where the data directory is to be
        // appended.
        std::string command;
    };
    for (const Case& c : {Case{"frames", "timeout 60 %s --headless --frames 120 --data-dir "},
                          Case{"signal", "timeout --preserve-status -s TERM 2 %s --headless --data-dir "}}) {
        bb::test::TempDir data;
        std::string command = c.command;
        // Swaps the two characters of %s for the path; each command must contain it, or replace
        // would throw.
        command.replace(command.find("%s"), 2, (BinDir() / "blockblade").string());
        const GameRun run = RunCommand(command + data.Path().string());
        // In the frames case timeout would return 124 if it had to step in, so 0 also shows that
        // the run ended by itself. In the signal case --preserve-status passes on the game's own
        // status, which is 0 only if it handled SIGTERM and quit normally.
        EXPECT_EQ(run.status, 0) << c.how << "\n" << run.output;
        // Exactly once: a repeated message would fail as well as a missing one.
        EXPECT_EQ(Occurrences(run.output, "quit before the terms were agreed to"), 1u) << c.how << "\n" << run.output;
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("started"))) << c.how;
        EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("did not finish"))) << c.how;
        EXPECT_THAT(SavedPreferences(data.Path()), ::testing::Not(::testing::HasSubstr("UserDatas")))
            << c.how << ": no record before the terms are agreed to";
    }
}

// Asking for help or the version succeeds with 0, while a bad value or an unknown option gives 2
// and the usage text.
TEST(HeadlessRun, TheCommandLineAsPeopleExpectIt) {
    struct Case {
        const char* arguments;
        int status;
        const char* says;
    };
    for (const Case& c :
         {Case{"--help", 0, "usage: blockblade"}, Case{"--version", 0, "blockblade 0.1.0"},
          Case{"--frames many", 2, "usage: blockblade"}, Case{"--no-such-option", 2, "usage: blockblade"}}) {
        const GameRun run = RunGame(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Both streams are in the output, so it does not matter which of them carries the text.
        EXPECT_THAT(run.output, ::testing::HasSubstr(c.says)) << c.arguments;
    }
}

} // namespace
