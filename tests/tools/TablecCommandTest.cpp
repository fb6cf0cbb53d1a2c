// The tablec command line: what it writes, what it refuses, and that a failed
// run never leaves half-written output.
#include "support/SourceTree.h"
#include "support/TempDir.h"
#include "tablec/Content.h"
#include "tablec/Tablec.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace bb::tablec {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps newlines and raw bytes as given. The temporary stream closes at the end of the
// statement, so the file is complete before the next step reads it.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::string text;
    ReadTextFile(path, text);
    return text;
}

// A set, because a directory is listed in no particular order. The iterator throws when the folder
// does not exist.
std::set<std::string> FileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A copy of the shipped content: work/tables/*.tsv and work/assets.tsv.
struct ContentCopy {
    // Must stay the first member: tables and out are initialised from its path, in the order of
    // declaration.
    test::TempDir dir;
    fs::path tables = dir.Path() / "tables";
    // Only named here, not created, so a test can tell whether a run made the folder.
    fs::path out = dir.Path() / "out";
    ContentCopy() {
        fs::create_directories(tables);
        for (const auto& entry : fs::directory_iterator(bb::test::SourcePath("content/tables"))) {
            fs::copy_file(entry.path(), tables / entry.path().filename());
        }
        // Run names no manifest, so the copy has to lie beside the tables folder to be found.
        fs::copy_file(bb::test::SourcePath("content/assets.tsv"), dir.Path() / "assets.tsv");
    }
    int Run(std::ostream& out_, std::ostream& err) {
        return RunTablec({"--in", tables.string(), "--out", out.string()}, out_, err);
    }
};

const std::set<std::string> kTableFiles = {"tbagentattack",       "tbagentskill",      "tbbattleagentbasic",
                                           "tbbattleagentgrowth", "tbblockgrowth",     "tbblockshape",
                                           "tbdrawblock",         "tbdrawblockcommon", "tblevelmap",
                                           "tblevelmonsters",     "tbsounds",          "tbswordgrowth"};

// The manifest is found beside the tables folder when not named.
TEST(TablecCommand, WritesTheTwelveFilesUnderTheirBareNames) {
    ContentCopy content;
    std::ostringstream out, err;
    ASSERT_EQ(content.Run(out, err), 0) << err.str();
    // Comparing whole sets also catches an extra file, such as a leftover temporary one.
    EXPECT_EQ(FileNames(content.out), kTableFiles);
    ASSERT_EQ(content.Run(out, err), 0) << err.str(); // again over its own output
    EXPECT_EQ(FileNames(content.out), kTableFiles);
}

TEST(TablecCommand, AnErrorNamesFileAndLineAndLeavesTheEarlierOutputAsItWas) {
    ContentCopy content;
    fs::create_directories(content.out);
    WriteText(content.out / "tbsounds", "earlier");
    std::string sounds = ReadText(content.tables / "tbsounds.tsv");
    const auto lines = std::count(sounds.begin(), sounds.end(), '\n');
    // Three cells where the table has two columns, so the row fails on its shape before its values
    // matter.
    WriteText(content.tables / "tbsounds.tsv", sounds + "12\tSFX_Hero_Slash\tspare cell\n");

    std::ostringstream out, err;
    EXPECT_EQ(content.Run(out, err), 1);
    const std::string expected = (content.tables / "tbsounds.tsv").generic_string() + ":" + std::to_string(lines + 1) +
                                 ": expected 2 tab-separated cells, found 3\n";
    EXPECT_NE(err.str().find(expected), std::string::npos) << err.str();
    // One bad table holds back all twelve: neither a new table nor a temporary file may appear
    // beside the earlier one.
    EXPECT_EQ(FileNames(content.out), std::set<std::string>{"tbsounds"});
    EXPECT_EQ(ReadText(content.out / "tbsounds"), "earlier");
}

TEST(TablecCommand, ARuleBrokenAcrossTablesFailsTheSameWay) {
    ContentCopy content;
    // A manifest with just its header leaves the table sources as they were, so the failure comes
    // from comparing names between files and not from a single row.
    WriteText(content.dir.Path() / "assets.tsv", "Kind\tName\n");
    std::ostringstream out, err;
    EXPECT_EQ(content.Run(out, err), 1);
    EXPECT_NE(err.str().find("is not in the asset manifest"), std::string::npos) << err.str();
    // Unlike the test above, nothing created the folder beforehand, so a failed run must not
    // create it either.
    EXPECT_FALSE(fs::exists(content.out));
}

TEST(TablecCommand, RefusesUnclearCommandLines) {
    // In turn: no arguments, --in without --out, a flag without its value, an unknown flag, and
    // --dump mixed with the flags for compiling.
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"--in", "content/tables"}, {"--in"}, {"--frobnicate", "x"}, {"--dump", "a", "--in", "b", "--out", "c"}};
    for (const auto& args : wrong) {
        std::ostringstream out, err;
        EXPECT_EQ(RunTablec(args, out, err), 1) << (args.empty() ? "no arguments" : args[0]);
        EXPECT_NE(err.str().find("usage"), std::string::npos);
    }
}

TEST(TablecCommand, DumpRefusesFilesItCannotRead) {
    test::TempDir dir;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    WriteText(dir.Path() / "tbsounds", std::string("\x02\x01\x00", 3));
    // The file name selects the table to read as, so an unknown name is refused with a message of
    // its own.
    WriteText(dir.Path() / "notatable", "x");
    std::ostringstream out, err;
    EXPECT_EQ(RunTablec({"--dump", (dir.Path() / "tbsounds").string()}, out, err), 1);
    EXPECT_NE(err.str().find("cannot be read as tbsounds: table read failure"), std::string::npos) << err.str();
    EXPECT_EQ(RunTablec({"--dump", (dir.Path() / "notatable").string()}, out, err), 1);
    EXPECT_NE(err.str().find("none of the twelve tables"), std::string::npos) << err.str();
    // Just the exit code is checked, since err still holds the messages of the two runs before.
    EXPECT_EQ(RunTablec({"--dump", (dir.Path() / "missing").string()}, out, err), 1);
}

} // namespace
} // namespace bb::tablec
