/*
 * Checks a store that keeps integers and strings in memory and writes them to preferences.json in
 * the directory it is given. The usual pattern is to change values through one store, then open a
 * second on the same temporary directory and see what reached the disk. Other tests put damaged,
 * unreadable or leftover files in its way, make its writes fail, or look at the backups it keeps
 * of single values. The crash test forks a writer, kills it again and again, and checks that each
 * file left behind is whole. The default data directory is tested here too.
 */
#include "Engine/Core/Preferences.h"

#include "Engine/Core/DataDirectory.h"
#include "Engine/Core/Log.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using bb::test::TempDir;

// Binary mode keeps the bytes as given, zero bytes included. The stream closes on return, so a
// store opened next sees the whole text.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

// Counts lines of level Error only; warnings and information do not matter to these tests.
int ErrorCount(const LogCapture& log) {
    int n = 0;
    for (const auto& line : log.Lines()) {
        n += line.level == LogLevel::Error ? 1 : 0;
    }
    return n;
}

TEST(PreferencesValues, GetAnswersTheDefaultUntilSetAndAfterDelete) {
    TempDir dir;
    Preferences prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("coins"));
    // The default is only an answer and is not stored.
    EXPECT_EQ(prefs.GetInt("coins", 7), 7);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");

    EXPECT_TRUE(prefs.SetInt("coins", 120));
    EXPECT_TRUE(prefs.SetString("name", "Ada"));
    EXPECT_TRUE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetInt("coins", 7), 120);
    EXPECT_EQ(prefs.GetString("name", "none"), "Ada");

    EXPECT_TRUE(prefs.SetInt("coins", -5));
    EXPECT_EQ(prefs.GetInt("coins"), -5);

    EXPECT_TRUE(prefs.DeleteKey("coins"));
    EXPECT_FALSE(prefs.HasKey("coins"));
    EXPECT_EQ(prefs.GetInt("coins", 7), 7);
    EXPECT_TRUE(prefs.DeleteKey("coins")); // nothing to delete is no failure
    EXPECT_EQ(prefs.GetString("name"), "Ada");
}

TEST(PreferencesValues, IntegersAndStringsNeverReadAsEachOther) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("level", 3);
    EXPECT_TRUE(prefs.HasKey("level"));
    // The key exists, but its value is of the other kind, so the default comes back and nothing is
    // converted. The text "3" below is not parsed as a number either.
    EXPECT_EQ(prefs.GetString("level", "default"), "default");

    prefs.SetString("text", "3");
    EXPECT_EQ(prefs.GetInt("text", -1), -1);

    // A change of kind replaces the value.
    prefs.SetString("level", "three");
    EXPECT_EQ(prefs.GetInt("level", -1), -1);
    EXPECT_EQ(prefs.GetString("level"), "three");

    // The kind has to survive the file as well: "3" must come back as a text and not as a number.
    Preferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("level", -1), -1);
    EXPECT_EQ(reopened.GetString("level"), "three");
    EXPECT_EQ(reopened.GetInt("text", -1), -1);
    EXPECT_EQ(reopened.GetString("text"), "3");
}

TEST(PreferencesFile, ReopenedStoreHoldsEveryValueExactly) {
    TempDir dir;
    // The value is itself JSON, with quotes and backslashes that must be escaped once more inside
    // the store's own file and come back unchanged.
    const std::string json = R"({"gameLevel":1,"name":"a \"quoted\"\nline"})";
    const std::string unicode = "\xE5\x89\x91 \xF0\x9F\x97\xA1"; // a CJK character and a non-BMP one
    {
        Preferences prefs(dir.Path());
        prefs.SetString("UserDatas", json);
        prefs.SetString("empty", "");
        prefs.SetString(unicode, unicode);
        // The ends of the 64-bit range show whether numbers pass through floating point: a double
        // holds whole numbers exactly only up to 2^53.
        prefs.SetInt("min", INT64_MIN);
        prefs.SetInt("max", INT64_MAX);
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
    }
    // In place before the store opens, so complaints made while loading are counted too.
    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetString("UserDatas"), json);
    EXPECT_TRUE(prefs.HasKey("empty"));
    // An empty text is a value like any other, so the default "x" is not used.
    EXPECT_EQ(prefs.GetString("empty", "x"), "");
    EXPECT_EQ(prefs.GetString(unicode), unicode);
    EXPECT_EQ(prefs.GetInt("min"), INT64_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT64_MAX);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(ErrorCount(log), 0);
    // No temporary file may be left beside the real one after ordinary writes.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"preferences.json"});
}

TEST(PreferencesFile, FileIsTheDocumentedFormat) {
    TempDir dir;
    Preferences prefs(dir.Path());
    // Set in the order b, a, yet the file lists a first: keys are written sorted, without spaces,
    // and with one newline at the end.
    prefs.SetString("b", "x");
    prefs.SetInt("a", 1);
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "preferences.json"), "{\"entries\":{\"a\":1,\"b\":\"x\"},\"format\":1}\n");
}

TEST(PreferencesFile, TextThatIsNotUtf8IsRefusedWithoutChange) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetString("k", "old");
    LogCapture log;
    // The bytes 0xFF and 0xFE occur nowhere in UTF-8. The key on the next line is the first half
    // of a two-byte character with its second half missing, so keys are checked as well as values.
    EXPECT_FALSE(prefs.SetString("k", std::string("\xFF\xFE", 2)));
    EXPECT_FALSE(prefs.SetInt(std::string("\xC3", 1), 1));
    EXPECT_EQ(prefs.GetString("k"), "old");
    EXPECT_EQ(ErrorCount(log), 2);
    // A new store shows that the file on disk was not touched either.
    EXPECT_EQ(Preferences(dir.Path()).GetString("k"), "old");
}

TEST(PreferencesFile, TemporaryFileLeftByAKillIsRemovedAndIgnored) {
    TempDir dir;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("n", 1);
    }
    // The start of a valid file, cut off as if the writer had died midway. The store must read the
    // finished file and delete this one without reporting an error.
    WriteText(dir / "preferences.json.tmp", "{\"entries\":{\"n\":");
    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("n"), 1);
    EXPECT_EQ(ErrorCount(log), 0);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"preferences.json"});
}

TEST(PreferencesFile, DirectoryIsCreatedWhenMissing) {
    TempDir dir;
    // Two levels are missing, and both have to be made.
    const auto nested = dir / "a" / "b";
    {
        Preferences prefs(nested);
        EXPECT_TRUE(prefs.SetInt("n", 2));
    }
    EXPECT_EQ(Preferences(nested).GetInt("n"), 2);
}

// The text is a std::string and not a pointer so that it can hold zero bytes; the name becomes
// part of the test's name.
struct DamagedCase {
    const char* name;
    std::string text;
};

class PreferencesDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(PreferencesDamaged, FileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string& damaged = GetParam().text;
    WriteText(dir / "preferences.json", damaged);

    LogCapture log;
    Preferences prefs(dir.Path());
    // Nothing is rescued from a damaged file, not even where an entry "a" could still be read, as
    // in the case with another format number.
    EXPECT_FALSE(prefs.HasKey("a"));
    // Moving the damaged file away frees its name, so the store may write again.
    EXPECT_TRUE(prefs.IsPersistent());
    ASSERT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(log.Contains("preferences.json is damaged"));
    EXPECT_TRUE(log.Contains("preferences.json.damaged-1"));
    // The damaged text is kept byte for byte.
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "preferences.json.damaged-1"), damaged);
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json"));

    // The store goes on working, and a second damage keeps the first backup.
    EXPECT_TRUE(prefs.SetInt("a", 1));
    EXPECT_EQ(Preferences(dir.Path()).GetInt("a"), 1);
    // The first backup's name is taken now, so the new one gets the next number instead of
    // replacing it.
    WriteText(dir / "preferences.json", damaged);
    Preferences again(dir.Path());
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "preferences.json.damaged-1"), damaged);
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "preferences.json.damaged-2"), damaged);
}

// Covers broken JSON, valid JSON of the wrong shape and values of a kind the store does not hold.
// 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer. The binary case gives its
// length of 4 because its first byte is zero and would otherwise end the text at once.
INSTANTIATE_TEST_SUITE_P(
    Texts, PreferencesDamaged,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"NotJson", "coins=5"},
                      DamagedCase{"Truncated", "{\"entries\":{\"a\":1,\"b\":\"tex"},
                      DamagedCase{"TopLevelArray", "[1,2]"}, DamagedCase{"NoFormat", "{\"entries\":{\"a\":1}}"},
                      DamagedCase{"OtherFormat", "{\"entries\":{\"a\":1},\"format\":2}"},
                      DamagedCase{"EntriesNotObject", "{\"entries\":[],\"format\":1}"},
                      DamagedCase{"FloatValue", "{\"entries\":{\"a\":1.5},\"format\":1}"},
                      DamagedCase{"NullValue", "{\"entries\":{\"a\":null},\"format\":1}"},
                      DamagedCase{"TooLargeInteger", "{\"entries\":{\"a\":18446744073709551615},\"format\":1}"},
                      DamagedCase{"Binary", std::string("\x00\x01\xFF{", 4)}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(PreferencesFile, UnreadableFileIsLeftAloneAndNeverWrittenOver) {
    TempDir dir;
    // A directory where the file should be: it exists but cannot be read as
    // a file, even by root.
    std::filesystem::create_directory(dir / "preferences.json");
    WriteText(dir / "preferences.json" / "inside", "keep");

    LogCapture log;
    Preferences prefs(dir.Path());
    // A file that cannot be read may still hold good data, so the store gives up writing for its
    // lifetime. A damaged file, by contrast, is moved aside and replaced.
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_TRUE(log.Contains("cannot read"));

    // False means not saved; the value is set in memory all the same. The refused write logs the
    // second error.
    EXPECT_FALSE(prefs.SetInt("a", 1));
    EXPECT_EQ(prefs.GetInt("a"), 1); // kept in memory for this run
    EXPECT_EQ(ErrorCount(log), 2);
    EXPECT_EQ(bb::test::ReadWholeFile(dir / "preferences.json" / "inside"), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json.damaged-1"));
}

TEST(PreferencesBackup, BackupsTakeTheFirstFreeKeyAndKeepEarlierOnes) {
    TempDir dir;
    Preferences prefs(dir.Path());
    // With no value under the key there is nothing to keep, so no name is returned.
    EXPECT_EQ(prefs.BackUp("attemptDic"), std::nullopt);

    prefs.SetString("attemptDic", "first bad");
    EXPECT_EQ(prefs.BackUp("attemptDic"), "attemptDic.corrupt");
    prefs.SetString("attemptDic", "second bad");
    // The first backup has no number, and counting starts at 2 for the next.
    EXPECT_EQ(prefs.BackUp("attemptDic"), "attemptDic.corrupt.2");
    prefs.SetString("attemptDic", "third bad");
    EXPECT_EQ(prefs.BackUp("attemptDic"), "attemptDic.corrupt.3");

    // A backup copies and does not move: the original key still holds its last value.
    Preferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("attemptDic"), "third bad");
    EXPECT_EQ(reopened.GetString("attemptDic.corrupt"), "first bad");
    EXPECT_EQ(reopened.GetString("attemptDic.corrupt.2"), "second bad");
    EXPECT_EQ(reopened.GetString("attemptDic.corrupt.3"), "third bad");
}

// A value met again at every start (a damaged record the game never gets to
// save over) is kept once, whichever backup holds it.
TEST(PreferencesBackup, AValueAlreadyBackedUpIsNotCopiedAgain) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetString("UserDatas", "bad one");
    EXPECT_EQ(prefs.BackUp("UserDatas"), "UserDatas.corrupt");
    // The value is already kept, so the existing backup's name is returned and no new key is made.
    EXPECT_EQ(prefs.BackUp("UserDatas"), "UserDatas.corrupt");
    prefs.SetString("UserDatas", "bad two");
    EXPECT_EQ(prefs.BackUp("UserDatas"), "UserDatas.corrupt.2");
    prefs.SetString("UserDatas", "bad one");
    // The match is in the first backup although a newer one exists, so all of them have to be
    // compared, and a freshly opened store has to find them in the file.
    EXPECT_EQ(Preferences(dir.Path()).BackUp("UserDatas"), "UserDatas.corrupt");
    prefs.SetInt("UserDatas", 5);
    EXPECT_EQ(prefs.BackUp("UserDatas"), "UserDatas.corrupt.3") << "an integer is not the same value as a text";

    Preferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("UserDatas.corrupt"), "bad one");
    EXPECT_EQ(reopened.GetString("UserDatas.corrupt.2"), "bad two");
    EXPECT_EQ(reopened.GetInt("UserDatas.corrupt.3"), 5);
    EXPECT_FALSE(reopened.HasKey("UserDatas.corrupt.4"));
}

TEST(PreferencesValues, HoldsStringTellsTheKindOfAValue) {
    TempDir dir;
    Preferences prefs(dir.Path());
    // An empty text and a zero show that the kind decides and not whether there is any content.
    prefs.SetString("text", "");
    prefs.SetInt("number", 0);
    EXPECT_TRUE(prefs.HoldsString("text"));
    EXPECT_FALSE(prefs.HoldsString("number"));
    EXPECT_FALSE(prefs.HoldsString("absent"));
}

// The temporary file cannot be made (a directory sits in its place, which
// stops root too): the changes stay in memory, the cause is kept for whoever
// must tell the player, and one line is logged however often it fails.
TEST(PreferencesFile, AFailedWriteIsKeptInMemoryTellsItsCauseAndLogsOnce) {
    TempDir dir;
    Preferences prefs(dir.Path());
    ASSERT_TRUE(prefs.SetInt("a", 1));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    std::filesystem::create_directory(dir / "preferences.json.tmp");

    LogCapture log;
    EXPECT_FALSE(prefs.SetInt("a", 2));
    // The second failure in a row is silent: two writes fail, one error is logged.
    EXPECT_FALSE(prefs.SetString("b", "x"));
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    // The message names the temporary file and the system's cause, enough to tell the player.
    EXPECT_NE(prefs.WriteFailure().find("preferences.json.tmp: Is a directory"), std::string::npos)
        << prefs.WriteFailure();
    EXPECT_EQ(ErrorCount(log), 1);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("a"), 1) << "the file on disk is the last one written";

    std::filesystem::remove(dir / "preferences.json.tmp");
    // A write saves the whole store and not just the key that changed, so this one also brings a =
    // 2 and b to disk and clears the recorded failure.
    EXPECT_TRUE(prefs.SetInt("c", 3));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.WriteFailure(), "");
    Preferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "x");
}

// Sets and restores one environment variable.
class ScopedEnv {
public:
    // The old value is copied because the pointer from getenv may no longer hold it once the
    // variable changes. A null value means that the variable is to be absent, which differs from
    // empty.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left empty.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryPath, FollowsXdgDataHomeElseTheHomeDirectory) {
    // Declared outside the inner blocks, so it stays in force while they change the other
    // variable.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DataDirectory::DefaultPath(), "/data/xdg/blockblade");
    }
    {
        // The XDG rules accept absolute paths only, so a relative one is passed over as if it were
        // unset.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(DataDirectory::DefaultPath(), "/home/player/.local/share/blockblade");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataDirectory::DefaultPath(), "/home/player/.local/share/blockblade");
        // A path set by hand wins over both variables until it is set again.
        DataDirectory::SetPath("/given/dir");
        EXPECT_EQ(DataDirectory::Path(), "/given/dir");
        DataDirectory::SetPath(DataDirectory::DefaultPath());
    }
}

// The crash test: a child process writes to the store without pause and is
// killed at a random moment; the store must then open cleanly and hold, for
// each key, the last value the child set or the one before it.
constexpr std::size_t kBigTextSize = 256 * 1024;

// Repeats "n;" until the size is reached, so a cut or mixed text can equal no valid one. For n =
// 12 that is 87382 times 3 bytes, 262146 in all, slightly over 262144, hence the extra room
// reserved. The size also stretches each write, which gives a kill more chance to land inside one.
std::string TextFor(int64_t n) {
    const std::string unit = std::to_string(n) + ";";
    std::string text;
    text.reserve(kBigTextSize + unit.size());
    while (text.size() < kBigTextSize) {
        text += unit;
    }
    return text;
}

// The writer reports on `ready` once its first pair of values is on disk, so
// every kill lands while it is busy writing, however loaded the machine is.
[[noreturn]] void WriteForever(const std::filesystem::path& dir, int ready) {
    // On Linux this has the kernel kill the writer when its parent dies, so an aborted test run
    // leaves no process writing.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Preferences prefs(dir);
    // Goes on from the value the last round left, so the counter only grows from round to round.
    int64_t n = prefs.GetInt("counter", 0);
    // A bound in case the kill never comes; ending this way makes the parent's check for a signal
    // fail.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool reported = false;
    while (std::chrono::steady_clock::now() < giveUp) {
        ++n;
        prefs.SetInt("counter", n);
        prefs.SetString("text", TextFor(n));
        if (!reported) {
            const char byte = 1;
            // Stays false if the byte could not be written, so the next pass tries again.
            reported = write(ready, &byte, 1) == 1;
        }
    }
    // _exit skips exit handlers and does not flush the output buffers copied from the parent at
    // the fork, which would print their text twice.
    _exit(0);
}

TEST(PreferencesCrash, KilledWriterLeavesTheOldOrTheNewValueNeverGarbage) {
    TempDir dir;
    // The fixed seed gives the same series of pauses in each run, though where a kill lands still
    // depends on the machine.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pauseMicros(2000, 60000);
    int64_t previous = 0;
    // The same word as the default used when reading the text below, so a missing text compares
    // equal before anything was written.
    std::string previousText = "absent";
    int roundsThatWrote = 0;
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            // Does not return, so the child never runs the rest of the test.
            WriteForever(dir.Path(), ready[1]);
        }
        // With the parent's copy of the writing end closed, a writer that dies early makes the
        // read below return 0; otherwise it would block forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer did not start in round " << round;
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Waits until the writer is really gone, so nobody else touches the directory while the
        // store is opened and checked.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in round " << round;

        LogCapture log;
        Preferences prefs(dir.Path());
        ASSERT_EQ(ErrorCount(log), 0) << "round " << round << ": " << log.Lines().front().text;
        const int64_t counter = prefs.GetInt("counter", 0);
        const std::string text = prefs.GetString("text", "absent");
        ASSERT_GE(counter, previous) << "round " << round;
        // The writer sets the counter and then the text, so the text is the
        // counter's own or lags one step behind it.
        const std::string lagging = counter - 1 > previous ? TextFor(counter - 1) : previousText;
        // With previous = 10 and counter = 13 the text must be that of 13 or 12. With counter = 11
        // it is that of 11 or previousText, because the kill came before this round's first text.
        // With counter = 10 nothing new was written and only previousText fits.
        const std::string expected = counter > previous ? TextFor(counter) : previousText;
        ASSERT_TRUE(text == expected || text == lagging)
            << "round " << round << ": text of " << text.size() << " bytes for counter " << counter;
        roundsThatWrote += counter > previous ? 1 : 0;
        previous = counter;
        // Keeps the text actually found and not TextFor(counter), since it may lag one step behind
        // and the next round starts from it.
        previousText = text;
        // A kill can leave a half-written temporary file; opening the store above must have
        // removed it.
        ASSERT_EQ(FileNames(dir.Path()), std::vector<std::string>{"preferences.json"}) << "round " << round;
    }
    // Every round's writer had written before it was killed.
    EXPECT_EQ(roundsThatWrote, 40);
}

} // namespace
} // namespace engine
