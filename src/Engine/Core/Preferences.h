#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The preferences store: strings and integers by key, kept in one file in a
// data directory and written to disk on every change. Main thread only.
//
// File "preferences.json", UTF-8 JSON, always written whole:
//
//     {"entries":{"ReportFirstEnter":1,"UserDatas":"{\"gameLevel\":1,...}"},"format":1}
//
// An integer is a JSON integer (64-bit) and a string a JSON string, so the
// JSON type keeps the two kinds apart: a key set as an integer never reads as
// a string and the other way round. Keys and strings are UTF-8; "format" is 1.
//
// Every change is written atomically: the whole text goes to
// "preferences.json.tmp", is flushed to the disk (fsync), renamed over
// "preferences.json", and the directory is flushed too. A crash or kill at any
// moment leaves the old file or the new one, never a torn one. A temporary
// file left by such a kill is removed when the store is next opened.
//
// A file that does not hold this format is damaged: it is moved aside to
// "preferences.json.damaged-N" (the first free N from 1), the error log names
// both files, and the store starts empty. A file that exists but cannot be
// read (an I/O or permission failure) stays where it is and is never written
// over: the store then keeps its changes in memory only. A write that fails
// is logged, once for each new cause.
class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Opens (or creates) the store in directory, creating the directory when
    // needed.
    explicit Preferences(std::filesystem::path directory);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The game's store, opened on first use in DataDirectory::Path() and never
    // closed.
    static Preferences& Shared();
    // Tests only: the shared store is reopened in directory.
    static void ResetSharedForTest(const std::filesystem::path& directory);

    bool HasKey(std::string_view key) const;
    // True when key holds a string (not an integer).
    bool HoldsString(std::string_view key) const;
    // The value under key, or defaultValue when the key is absent or holds
    // the other kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;

    // Each change replaces whatever the key held, of either kind, and is
    // written at once. The answer is true when the change is on disk; false
    // when it could not be written (logged; the change stays in memory and
    // goes out with the next write that succeeds) or was refused (a key or
    // text that is not UTF-8: logged, nothing changes).
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int64_t value);
    bool DeleteKey(std::string_view key);

    // Copies the value under key to the first free backup key of
    // "<key>.corrupt", "<key>.corrupt.2", "<key>.corrupt.3", ..., so earlier
    // backups are kept. A value that one of these backups already holds is
    // not copied again: a damaged value met at every start is kept once.
    // Answers the backup key, or nothing when key is absent. The value under
    // key itself is left as it is.
    std::optional<std::string> BackUp(std::string_view key);

    const std::filesystem::path& FilePath() const { return file_; }
    // False when the file could not be read and is therefore left alone.
    bool IsPersistent() const { return persistent_; }
    // True while a change is in memory only: its write failed and no later
    // write succeeded. Changes still unsaved when the game ends are lost.
    bool HasUnsavedChanges() const { return unsaved_; }
    // Why the last write failed, or why the file is not in use ("cannot
    // create <dir>/preferences.json.tmp: No space left on device"); empty
    // when nothing has failed.
    const std::string& WriteFailure() const { return failure_; }

private:
    using Value = std::variant<int64_t, std::string>;

    void Load();
    bool ParseInto(const std::string& text, std::string& reason);
    void MoveAside(const std::string& reason);
    bool Put(std::string_view key, Value value);
    bool Save();
    void Fail(std::string cause, const std::string& consequence);
    void LogOnce(const std::string& text);

    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> entries_;
    bool persistent_ = true;
    // A change that is in memory but not yet on disk.
    bool unsaved_ = false;
    std::string failure_;
    std::string lastLogged_;
};

} // namespace engine
