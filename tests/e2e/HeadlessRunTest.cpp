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
    return fs::read_symlink("/proc/self/exe").parent_path();
}

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun RunGame(const std::string& arguments) {
    const std::string command = (BinDir() / "blockblade").string() + " " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// A first start waits for the player's consent: the scripted player taps Agree.
TEST(HeadlessRun, StartsUpRunsItsFramesQuitsAndExitsZero) {
    bb::test::TempDir data;
    const GameRun run =
        RunGame("--headless --frames 30 --seed 7 --pointer-script " +
                bb::test::SourcePath("scripts/first-start.pointer").string() + " --data-dir " + data.Path().string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("start-up: settings"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("start-up: battle scene"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("release: analytics"));
    EXPECT_TRUE(fs::exists(data.Path() / "preferences.json"));
    std::ifstream log(data.Path() / "blockblade.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_THAT(logged, ::testing::HasSubstr("[info] start-up: tables"));
}

TEST(HeadlessRun, ADamagedTableFailsStartUpWithTheStepAndTheCause) {
    bb::test::TempDir copy;
    const fs::path bundle = copy.Path() / "bundle";
    fs::copy(BinDir().parent_path() / "bundle", bundle, fs::copy_options::recursive);
    std::ofstream(bundle / "tbblockshape", std::ios::binary | std::ios::app) << "x";
    bb::test::TempDir data;
    const GameRun run =
        RunGame("--headless --frames 5 --data-dir " + data.Path().string() + " --bundle-dir " + bundle.string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, ::testing::HasSubstr("asset tbblockshape (bytes) is damaged and will not be served"));
    EXPECT_THAT(run.output, ::testing::HasSubstr("blockblade: start-up failed at tables: table \"tbblockshape\""));
}

TEST(HeadlessRun, UnknownOptionsAreRefused) {
    const GameRun run = RunGame("--frames many");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.output, ::testing::HasSubstr("usage: blockblade"));
}

} // namespace
