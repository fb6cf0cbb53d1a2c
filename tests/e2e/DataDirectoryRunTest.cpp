// The game on a data directory it cannot write: it says so at start-up,
// plays on in memory, and when it ends with progress it could not save it
// says that too and exits 1.
#include "support/GameProcess.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// A first start (Agree tapped), so the run has progress to save at its end.
std::vector<std::string> FirstStart(const fs::path& dataDir) {
    return {"--headless",
            "--frames",
            "90",
            "--pointer-script",
            bb::test::SourcePath("scripts/first-start.pointer").string(),
            "--data-dir",
            dataDir.string()};
}

// What every case must show: the warning once, naming the directory and the
// cause, the game playing on, and the lost save said with exit status 1.
void ExpectSaidAtStartAndAtTheEnd(const support::GameRun& run, const fs::path& dataDir, const std::string& cause) {
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string warning = "the data directory \"" + dataDir.string() + "\" cannot be written (";
    EXPECT_EQ(Count(run.output, warning), 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr(cause));
    EXPECT_THAT(run.output, HasSubstr("[info] started")) << "the game plays on";
    EXPECT_THAT(run.output, HasSubstr("blockblade: progress could not be saved in \"" + dataDir.string() + "\""));
}

TEST(UnwritableDataDirectory, AFileInItsPlace) {
    bb::test::TempDir tmp;
    const fs::path dataDir = tmp / "data";
    std::ofstream(dataDir) << "not a directory";
    const support::GameRun run = support::RunGame(FirstStart(dataDir));
    ExpectSaidAtStartAndAtTheEnd(run, dataDir, "Not a directory");
    EXPECT_EQ(bb::test::ReadWholeFile(dataDir), "not a directory");
}

// Root may write anywhere: the game then runs as an unprivileged user.
class WithoutPermission : public ::testing::Test {
protected:
    void SetUp() override {
        // Others may pass through; only the owner may write.
        fs::permissions(tmp.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        if (geteuid() == 0) {
            prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
            const support::GameRun probe = support::RunGame({"--version"}, prefix);
            if (probe.status != 0) {
                GTEST_SKIP() << "an unprivileged user cannot run the game in this tree: " << probe.output;
            }
        }
    }
    // Takes write permission away from dir (as the non-root owner).
    void ReadOnly(const fs::path& dir) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(tmp.Path())) {
            if (entry.is_directory()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
    }

    bb::test::TempDir tmp;
    std::vector<std::string> prefix;
};

// The player's earlier progress stays as it was on disk.
TEST_F(WithoutPermission, AnExistingDirectoryKeepsTheEarlierSave) {
    const fs::path dataDir = tmp / "data";
    fs::create_directory(dataDir);
    ASSERT_EQ(support::RunGame(FirstStart(dataDir)).status, 0);
    // A record that goes straight into its level at the next start, so that
    // start has progress to save.
    nlohmann::json file = nlohmann::json::parse(bb::test::ReadWholeFile(dataDir / "preferences.json"));
    nlohmann::json record = nlohmann::json::parse(file["entries"]["UserDatas"].get<std::string>());
    record["configurationData"]["firstPlay"] = true;
    file["entries"]["UserDatas"] = record.dump();
    std::ofstream(dataDir / "preferences.json", std::ios::trunc) << file.dump();
    const std::string before = bb::test::ReadWholeFile(dataDir / "preferences.json");
    fs::remove(dataDir / "blockblade.log");
    ReadOnly(dataDir);

    const support::GameRun run = support::RunGame(FirstStart(dataDir), prefix);
    ExpectSaidAtStartAndAtTheEnd(run, dataDir, "Permission denied");
    EXPECT_EQ(bb::test::ReadWholeFile(dataDir / "preferences.json"), before);
}

TEST_F(WithoutPermission, AMissingParentThatCannotBeMade) {
    const fs::path parent = tmp / "parent";
    fs::create_directory(parent);
    ReadOnly(parent);
    const fs::path dataDir = parent / "missing" / "data";
    const support::GameRun run = support::RunGame(FirstStart(dataDir), prefix);
    ExpectSaidAtStartAndAtTheEnd(run, dataDir, "Permission denied");
    EXPECT_FALSE(fs::exists(parent / "missing"));
}

// A full disk: a small memory file system filled up in a mount namespace of
// the game's own; where none can be made, every write beyond a file's size
// limit fails instead.
TEST(UnwritableDataDirectory, AFullDisk) {
    bb::test::TempDir tmp;
    const fs::path mount = tmp / "disk";
    fs::create_directory(mount);
    const fs::path dataDir = mount / "data";
    std::vector<std::string> prefix;
    std::string cause;
    if (support::RunCommand({"unshare", "-rm", "true"}).status == 0) {
        prefix = {"unshare",
                  "-rm",
                  "sh",
                  "-c",
                  "mount -t tmpfs -o size=128k tmpfs \"$0\" && mkdir \"$0/data\" && "
                  "{ dd if=/dev/zero of=\"$0/filler\" bs=4k 2>/dev/null; true; } && exec \"$@\"",
                  mount.string()};
        cause = "No space left on device";
    } else {
        fs::create_directory(dataDir);
        prefix = {"sh", "-c", "ulimit -f 0 && trap '' XFSZ && exec \"$@\"", "sh"};
        cause = "File too large";
    }
    const support::GameRun run = support::RunGame(FirstStart(dataDir), prefix);
    ExpectSaidAtStartAndAtTheEnd(run, dataDir, cause);
}

// Writable: nothing is said and the run ends well.
TEST(UnwritableDataDirectory, AWritableOneIsNotMentioned) {
    bb::test::TempDir tmp;
    const support::GameRun run = support::RunGame(FirstStart(tmp / "data"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("cannot be written")));
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("could not be saved")));
}

} // namespace
