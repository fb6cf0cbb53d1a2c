// The game run headless with a screenshot folder, as `make play` runs it
// where there is no display.
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <SDL2/SDL_image.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& arguments, std::string& output) {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "blockblade";
    FILE* pipe = popen((game.string() + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        output += buffer.data();
    }
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ScreenshotRun, WritesAPictureOfEachScreenItShows) {
    bb::test::TempDir data;
    const fs::path shots = data.Path() / "shots";
    std::string output;
    const int status = RunGame("--headless --frames 150 --pointer-script " +
                                   bb::test::SourcePath("scripts/first-start.pointer").string() + " --data-dir " +
                                   data.Path().string() + " --screenshot-dir " + shots.string(),
                               output);
    ASSERT_EQ(status, 0) << output;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(shots)) {
        files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    // The start scene, then the battle scene the start-up chain loads.
    // The start scene, the board screen and the privacy screen of a first
    // start, the battle scene the start-up chain loads, and what follows.
    ASSERT_GE(files.size(), 4u) << output;
    EXPECT_EQ(files[0], "001-Start.png");
    EXPECT_EQ(files[1], "002-MainView.png");
    EXPECT_EQ(files[2], "003-PrivacyView.png");
    EXPECT_EQ(files[3], "004-Res_Scenes_Battle.png");
    SDL_Surface* picture = IMG_Load((shots / files[0]).string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    SDL_FreeSurface(picture);
}

} // namespace
