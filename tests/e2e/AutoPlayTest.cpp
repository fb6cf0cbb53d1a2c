// The autoplayer run as a program: the real game headless, played through
// its screens with the pointer from a fresh start.
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Follows the link to the running test program, so the result does not depend on the working
// directory. The tests expect autoplay and bundlever in this folder, and the bundle folder beside
// it.
fs::path BinDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

struct AutoplayRun {
    // Stays -1 when the command could not be started or did not exit normally, so it matches none
    // of the statuses the tests expect.
    int status = -1;
    std::vector<nlohmann::json> lines; // stdout, one JSON value a line
    std::string err;
};

// Runs autoplay through the shell and waits for it to end. The arguments are pasted in unquoted,
// so the shell splits them at spaces and a path among them must contain none. Standard output
// comes through the pipe while standard error goes to a file, which keeps messages out of the JSON
// lines.
AutoplayRun Autoplay(const std::string& arguments) {
    // Must live until the error file has been read at the end, since that file lies inside it.
    bb::test::TempDir scratch;
    const fs::path errFile = scratch / "stderr";
    const std::string command = (BinDir() / "autoplay").string() + " " + arguments + " 2>" + errFile.string();
    AutoplayRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string out;
    std::array<char, 4096> buffer{};
    // One call reads at most 4095 characters, so a long line may come in pieces. The text is
    // joined first and split into lines only afterwards.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        out += buffer.data();
    }
    // Waits for the program to end, so the error file is complete before it is read below.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON becomes a discarded value. It still counts
        // in lines.size(), so stray output upsets the line counts the tests check.
        run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    std::ifstream errText(errFile);
    run.err.assign(std::istreambuf_iterator<char>(errText), {});
    return run;
}

std::vector<std::string> Pictures(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting keeps the list in a failure message stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Level 1 is won and pays for the tutorial's draw; on the board the player
// follows the tutorial's hands, places what it drew and starts level 2.
TEST(Autoplay, PlaysTheFirstLevelsFromAFreshStartThroughTheTutorialAndTheBoard) {
    bb::test::TempDir shots;
    const AutoplayRun run = Autoplay("--levels 3 --screenshot-dir " + shots.Path().string());
    ASSERT_EQ(run.status, 0) << run.err;
    // One line for each of the three levels, then the summary.
    ASSERT_EQ(run.lines.size(), 4u) << run.err;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& line = run.lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(line["level"], i + 1) << line;
        EXPECT_EQ(line["result"], "win") << line;
        EXPECT_GT(line["hero_hp"].get<int>(), 0) << line;
        EXPECT_GT(line["frames"].get<int>(), 0) << line;
    }
    EXPECT_GE(run.lines[0]["coins"].get<int>(), 100);
    // The draw comes after level 1's line is written, so it first shows in level 2's line.
    EXPECT_EQ(run.lines[0]["draws"], 0);
    EXPECT_GE(run.lines[1]["draws"].get<int>(), 1) << "the tutorial's draw";
    EXPECT_GE(run.lines[1]["placed_blocks"].get<int>(), 1) << "a drawn card dragged onto the board";
    EXPECT_GT(run.lines[1]["sword_atk"].get<int>(), 0);
    const nlohmann::json& summary = run.lines[3];
    EXPECT_EQ(summary["levels"], 3);
    EXPECT_EQ(summary["wins"], 3);
    // Three wins from level 1 leave the game at level 4.
    EXPECT_EQ(summary["game_level"], 4);

    const std::vector<std::string> pictures = Pictures(shots.Path());
    for (const char* screen :
         {"-PrivacyView.png", "-BattleView.png", "-SettlementView.png", "-GuideView.png", "-MainView.png"}) {
        // Only the end of the name is compared, so whatever precedes the screen's name may change
        // freely.
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                [screen](const std::string& name) { return name.ends_with(screen); }))
            << screen << " in " << testing::PrintToString(pictures);
    }
}

// Resident memory is left out: it is not the game's to repeat.
TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    // Takes the run by value, so the erasing leaves the caller's lines as they were.
    auto withoutMemory = [](AutoplayRun run) {
        for (nlohmann::json& line : run.lines) {
            line.erase("rss_mb");
        }
        return run.lines;
    };
    const AutoplayRun first = Autoplay("--levels 2 --seed 5");
    const AutoplayRun second = Autoplay("--levels 2 --seed 5");
    ASSERT_EQ(first.status, 0) << first.err;
    // Whole lines are compared, so any new output field that varies between runs has to be erased
    // above as well.
    EXPECT_EQ(withoutMemory(first), withoutMemory(second));
}

// A settlement whose buttons take no touch (the tutorial's highlight over
// Return still does, after level 1): the player waits at the second one,
// then gives up naming the screen.
TEST(Autoplay, GivesUpNamingTheScreenWhenNothingChangesOnIt) {
    // The template is edited and the bundle rebuilt in a copy, so the source tree and the bundle
    // other tests use stay unchanged.
    bb::test::TempDir copy;
    const fs::path assets = copy / "assets";
    const fs::path bundle = copy / "bundle";
    fs::copy(bb::test::SourcePath("assets"), assets, fs::copy_options::recursive);
    fs::copy(BinDir().parent_path() / "bundle", bundle, fs::copy_options::recursive);
    const fs::path settlement = assets / "templates" / "SettlementView.json";
    std::ifstream in(settlement);
    nlohmann::json view = nlohmann::json::parse(in);
    in.close();
    for (nlohmann::json& part : view["children"]) {
        // Only direct children of the view are visited, and in them only the Image components are
        // changed.
        if (part["name"].get<std::string>().ends_with("Btn")) {
            for (nlohmann::json& component : part["components"]) {
                if (component["type"] == "Image") {
                    component["raycastTarget"] = false;
                }
            }
        }
    }
    // The temporary stream is closed at the end of this statement, so the full text is on disk
    // before bundlever reads the folder.
    std::ofstream(settlement) << view.dump(1);
    // The game is run on the bundle, so the edited template takes effect only once bundlever has
    // been run on both folders.
    ASSERT_EQ(std::system(((BinDir() / "bundlever").string() + " --version 1 " + assets.string() + " " +
                           bundle.string() + " >/dev/null")
                              .c_str()),
              0);

    const AutoplayRun run = Autoplay("--levels 3 --bundle-dir " + bundle.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, testing::HasSubstr("nothing changed on the SettlementView screen for 120 s of game time"));
    ASSERT_EQ(run.lines.size(), 3u) << "levels 1 and 2, and the summary";
    EXPECT_EQ(run.lines[1]["result"], "win");
    // Level 3 is never reached, so the summary counts two levels although three were asked for.
    EXPECT_EQ(run.lines[2]["levels"], 2);
}

// A hero nobody steers loses; the player retries the same level.
TEST(Autoplay, AnIdlePlayerLosesAndRetriesTheLevel) {
    const AutoplayRun run = Autoplay("--levels 2 --bot idle");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);
    // The number given to --levels counts levels played, not different ones: two losses on level 1
    // use up both.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(run.lines[static_cast<std::size_t>(i)]["level"], 1);
        EXPECT_EQ(run.lines[static_cast<std::size_t>(i)]["result"], "lose");
        EXPECT_EQ(run.lines[static_cast<std::size_t>(i)]["hero_hp"], 0);
    }
    EXPECT_EQ(run.lines[2]["losses"], 2);
}

// The whole game from a fresh start, as content/README.md shows it: every
// level won with the sword the player built on the board, level 1 paying
// the hundred coins the tutorial's draw needs.
TEST(Autoplay, TheWholeGameFromAFreshStartPlaysAsTheContentReadmeShows) {
    bb::test::TempDir scratch;
    // The table is plain text and is needed exactly as printed, so this does not go through
    // Autoplay, which parses each line as JSON.
    const std::string command = (BinDir() / "autoplay").string() + " --levels 50 --table 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string table;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        table += buffer.data();
    }
    ASSERT_EQ(pclose(pipe), 0) << table;
    std::istringstream rows(table);
    int wins = 0;
    for (std::string row; std::getline(rows, row);) {
        // The bars and spaces make only a whole cell count as a win.
        wins += row.find(" | win | ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(row.find(" | lose | "), std::string::npos) << row;
        EXPECT_EQ(row.find(" | timeout | "), std::string::npos) << row;
    }
    EXPECT_EQ(wins, 50);
    const std::size_t first = table.find("\n| 1 | win | ");
    ASSERT_NE(first, std::string::npos);
    // Cuts out the row without the newline before it or the one after it.
    const std::string levelOne = table.substr(first + 1, table.find('\n', first + 1) - first - 1);
    // Reads the last cell. The search starts before the closing bar: in "| 1 | win | 120 |" it
    // finds the bar in front of 120, and stoi skips the space and stops after the digits.
    EXPECT_GE(std::stoi(levelOne.substr(levelOne.find_last_of('|', levelOne.size() - 2) + 1)), 100) << levelOne;

    std::ifstream file(bb::test::SourcePath("content/README.md"));
    ASSERT_TRUE(file.good());
    const std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The marker includes its newline, so the text compared starts at the table's first character
    // and runs right up to the closing marker.
    const std::string open = "<!-- autoplay --levels 50 --table -->\n";
    const std::size_t from = readme.find(open);
    const std::size_t to = readme.find("<!-- end of autoplay table -->");
    // Without both markers the substr below would work with npos, so the test stops here.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()), table)
        << "content/README.md: paste in the output of autoplay --levels 50 --table";
}

TEST(Autoplay, WrongArgumentsAreRefusedWithTheUsage) {
    // In turn: no arguments, a count below one, an unknown bot, an unknown option, and an option
    // without its value.
    for (const char* arguments : {"", "--levels 0", "--levels 3 --bot clever", "--levels 3 --fast 1", "--levels"}) {
        const AutoplayRun run = Autoplay(arguments);
        // Bad arguments give 2, which keeps them apart from the 1 of a run that gave up.
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_THAT(run.err, testing::HasSubstr("usage: autoplay")) << arguments;
    }
}

} // namespace
