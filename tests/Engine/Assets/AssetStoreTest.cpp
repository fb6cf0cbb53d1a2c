/*
 * Runs the asset store against two temporary folders, a bundle and an update folder, each
 * described by a version list. Initialize picks the list to use and checks its files; loads then
 * look an asset up by bare name and type. The store is one shared instance, so directories, verify
 * mode and custom loader are set before Initialize. The closing tests cover the version list's own
 * path and duplicate rules.
 */
#include "Engine/Assets/AssetStore.h"

#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/BytesAsset.h"
#include "Engine/Assets/VersionList.h"
#include "Engine/Core/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Creates the parent folders and replaces an existing file. Binary mode keeps the byte count
// exact, which matters because version lists record sizes.
void WriteFile(const bb::test::TempDir& dir, const std::string& relative, std::string_view bytes) {
    const std::filesystem::path file = dir.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Gives each test a bundle of four files listed as version 1 and an empty update folder.
// Initialize is left to the test, so that it can damage files or change settings first. The reset
// in TearDown keeps the shared store from holding on to folders that go away with the fixture.
class Assets : public support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AssetStore::ResetForTest();
        WriteFile(bundle, "tbsounds", "sound rows");
        WriteFile(bundle, "tables/tbblockshape", "shape rows");
        WriteFile(bundle, "templates/Block.json", R"({"name": "Block"})");
        WriteFile(bundle, "sounds/Block.wav", "RIFF....");
        // The list is made by scanning the folder, so it has to come after the files it should
        // name.
        WriteList(bundle, 1);
        store().SetBundleDirectory(bundle.Path());
        store().SetUpdateDirectory(updates.Path());
    }
    void TearDown() override {
        AssetStore::ResetForTest();
        EngineTest::TearDown();
    }
    static AssetStore& store() { return AssetStore::Instance(); }
    static void WriteList(const bb::test::TempDir& dir, int64_t version) {
        std::ofstream(dir.Path() / VersionList::kFileName) << VersionList::Scan(dir.Path(), version).ToJson();
    }
    // Turns a null asset into the text "<null>", so a test can compare hits and misses alike as
    // strings.
    std::string Bytes(std::string_view name) {
        auto asset = store().Load<BytesAsset>(name);
        return asset ? asset->Bytes() : "<null>";
    }

    bb::test::TempDir bundle;
    bb::test::TempDir updates;
};

TEST_F(Assets, LoadsByBareNameAndTypeAndAnUnknownNameGivesNull) {
    LogCapture log;
    store().Initialize();
    EXPECT_EQ(Bytes("tbsounds"), "sound rows");
    EXPECT_EQ(Bytes("tbblockshape"), "shape rows");
    // Two files share the name Block, and the type decides which one is meant: the .wav file is
    // audio and the .json file is a template.
    EXPECT_EQ(store().LoadBytes("Block", "audio"), "RIFF....");
    EXPECT_EQ(store().LoadBytes("Block", "template"), R"({"name": "Block"})");
    EXPECT_EQ(Bytes("nothing"), "<null>");
    EXPECT_EQ(Bytes("Block"), "<null>") << "no bytes asset of that name";
    EXPECT_TRUE(log.Lines().empty()) << "a miss is silent with the log switch off";
    EXPECT_EQ(store().Load<BytesAsset>("tbsounds"), store().Load<BytesAsset>("tbsounds")) << "read once";
}

TEST_F(Assets, APathLikeNameIsRefused) {
    store().Initialize();
    // The list includes tables/tbblockshape, a file that does exist: callers must use the bare
    // name, never the folder.
    for (const char* name : {"../tbsounds", "tables/tbblockshape", "..", ".", "", "a\\b", "/etc/passwd"}) {
        // A fresh capture for each name keeps an earlier refusal from satisfying the check.
        LogCapture log;
        EXPECT_EQ(store().LoadBytes(name, "bytes"), std::nullopt) << name;
        EXPECT_TRUE(log.Contains("asset name refused")) << name;
    }
}

// One way to overwrite tbsounds and the outcome expected under a verify mode. The fault text is
// read only when the file is not served.
struct VerifyCase {
    VerifyMode mode;
    const char* damage; // replaces tbsounds
    bool served;
    const char* fault;
};

class Verify : public Assets, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(Verify, ADamagedFileIsReportedByNameAndNotServed) {
    const VerifyCase& c = GetParam();
    // SetUp has already written the list, so it still holds the size and hash of the original
    // "sound rows".
    WriteFile(bundle, "tbsounds", c.damage);
    store().SetVerifyMode(c.mode);
    LogCapture log;
    store().Initialize();
    // Compares two booleans: whether the written bytes came back, and whether they should have.
    EXPECT_EQ(Bytes("tbsounds") == c.damage, c.served);
    EXPECT_EQ(Bytes("tbblockshape"), "shape rows") << "the others are served";
    if (c.served) {
        EXPECT_TRUE(store().Damaged().empty());
    } else {
        EXPECT_EQ(store().Damaged(), std::vector<std::string>{"tbsounds (bytes)"});
        EXPECT_TRUE(log.Contains("asset tbsounds (bytes) is damaged and will not be served: tbsounds: " +
                                 std::string(c.fault)));
    }
}

// The longer text has 18 bytes against the 10 listed, so the size check is enough to catch it. The
// last row writes the original bytes again, to show that the hash check accepts an intact file.
INSTANTIATE_TEST_SUITE_P(Modes, Verify,
                         ::testing::Values(VerifyCase{VerifyMode::Size, "sound rows, longer", false,
                                                      "size 18, expected 10"},
                                           // Same size, other bytes: only the hash sees it.
                                           VerifyCase{VerifyMode::Size, "sound ROWS", true, ""},
                                           VerifyCase{VerifyMode::Hash, "sound ROWS", false, "hash does not match"},
                                           VerifyCase{VerifyMode::Hash, "sound rows", true, ""}));

TEST_F(Assets, AMissingFileIsReportedByName) {
    std::filesystem::remove(bundle.Path() / "tables/tbblockshape");
    LogCapture log;
    store().Initialize();
    EXPECT_EQ(Bytes("tbblockshape"), "<null>");
    EXPECT_TRUE(
        log.Contains("asset tbblockshape (bytes) is damaged and will not be served: tables/tbblockshape: missing"));
}

TEST_F(Assets, AMissingOrUnsafeVersionListFailsInitialisation) {
    std::filesystem::remove(bundle.Path() / VersionList::kFileName);
    EXPECT_THROW(store().Initialize(), AssetError);
    EXPECT_FALSE(store().IsReady());

    // Written by hand to get a path that leaves the folder into the list. One such entry makes
    // Initialize throw for the whole list.
    WriteFile(bundle, std::string(VersionList::kFileName),
              R"({"version": 1, "assets": [{"name": "x", "type": "bytes", "file": "../x", "size": 1, "hash": ""}]})");
    EXPECT_THROW(store().Initialize(), AssetError);
}

TEST_F(Assets, ANewerListInTheUpdateFolderTakesOver) {
    WriteFile(updates, "tbsounds", "newer sound rows");
    WriteFile(updates, "tables/tbblockshape", "shape rows"); // listed, and also in the bundle
    WriteList(updates, 2);
    // Removed only after the list was written, so the version 2 list names a file its own folder
    // lacks. The bundle's copy has the same bytes and therefore still fits the listed entry.
    std::filesystem::remove(updates.Path() / "tables/tbblockshape"); // falls back to the bundle's copy
    store().Initialize();
    EXPECT_EQ(store().Version(), 2);
    EXPECT_EQ(Bytes("tbsounds"), "newer sound rows");
    EXPECT_EQ(Bytes("tbblockshape"), "shape rows");
    // The newer list replaces the bundle's list and is not merged with it, so Block is gone even
    // though its file is still in the bundle.
    EXPECT_EQ(store().LoadBytes("Block", "template"), std::nullopt) << "not in the newer list";

    // The second Initialize chooses again, this time without the update folder, and goes back to
    // the bundle's rows.
    store().SetAutoUpdate(false);
    store().Initialize();
    EXPECT_EQ(Bytes("tbsounds"), "sound rows");
}

TEST_F(Assets, AnOlderOrEqualUpdateListIsIgnored) {
    WriteFile(updates, "tbsounds", "stale");
    // The bundle is version 1 too: an update needs a higher number to take over, and a tie keeps
    // the bundle.
    WriteList(updates, 1);
    store().Initialize();
    EXPECT_EQ(Bytes("tbsounds"), "sound rows");
}

TEST_F(Assets, TheCustomLoaderIsAskedFirst) {
    store().SetCustomLoader([](std::string_view name, std::string_view type) -> std::optional<std::string> {
        if (name == "tbsounds" && type == "bytes") {
            return "from the loader";
        }
        // An empty result passes the request on to the store's own files, which is how
        // tbblockshape is still found.
        return std::nullopt;
    });
    store().Initialize();
    EXPECT_EQ(Bytes("tbsounds"), "from the loader");
    EXPECT_EQ(Bytes("tbblockshape"), "shape rows");
}

TEST_F(Assets, TheLogSwitchReportsLoadsAndMisses) {
    store().Initialize();
    store().SetLogEnabled(true);
    LogCapture log;
    Bytes("tbsounds");
    Bytes("nothing");
    EXPECT_EQ(log.Count(LogLevel::Info, "asset tbsounds (bytes) loaded"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "asset nothing (bytes) not found"), 1);
}

TEST_F(Assets, InitialisationCanBeAwaited) {
    bool ready = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named variable that outlives the run. No frame is run after Detach, so initialisation has to
    // finish within the call.
    auto startup = [&]() -> Task {
        co_await store().InitializeAsync();
        ready = store().IsReady();
    };
    startup().Detach();
    EXPECT_TRUE(ready);
}

TEST(VersionListText, SafeRelativePaths) {
    for (const char* ok : {"a", "templates/Block.json", "a/b/c"}) {
        EXPECT_TRUE(VersionList::IsSafeRelativePath(ok)) << ok;
    }
    // Refused are empty and absolute paths, backslashes, "." or ".." as a part, and empty parts,
    // which "a//b" has in the middle and "a/" at its end.
    for (const char* bad : {"", "/abs", "../x", "a/../b", "a//b", "./a", "a\\b", "a/"}) {
        EXPECT_FALSE(VersionList::IsSafeRelativePath(bad)) << bad;
    }
}

// Folders are no part of an asset's identity, so both files would be tbsounds of type bytes and a
// lookup could not tell them apart.
TEST(VersionListText, TwoFilesWithTheSameAssetAreRefusedWhenScanning) {
    bb::test::TempDir dir;
    WriteFile(dir, "tbsounds", "a");
    WriteFile(dir, "tables/tbsounds", "b");
    EXPECT_THROW(VersionList::Scan(dir.Path(), 1), AssetError);
}

} // namespace
} // namespace engine
