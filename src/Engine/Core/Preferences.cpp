/*
 * Keeps a map of keys to integers or strings in memory and mirrors it to one JSON file. Opening
 * the store loads and checks that file, and a file that fails the checks is renamed out of the
 * way. Every change goes through Save, which writes the whole map to a temporary file and renames
 * it into place. Two flags steer this: persistent_ says whether the file may be written at all,
 * and unsaved_ says whether memory is ahead of the disk.
 */
#include "Engine/Core/Preferences.h"

#include "Engine/Core/DataDirectory.h"
#include "Engine/Core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

constexpr int kFormat = 1;

std::string ErrnoText() {
    return std::strerror(errno);
}

// The library's own check, so what is accepted here is exactly what the
// writer can put in the file.
bool IsUtf8(std::string_view text) {
    // dump() throws type_error on invalid UTF-8 with its default strict handling, so only whether
    // it throws matters and the text is dropped.
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    // write() may take fewer bytes than it was given, so the part already written is cut off and
    // the rest is tried again. An interrupted call wrote nothing and is simply repeated.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces target by a file holding bytes, so that at every moment target is
// either the old file or the complete new one. On failure error says why.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    // The temporary file sits beside the target, because rename() is atomic only within one file
    // system.
    const std::filesystem::path temp = target.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText();
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) {
        error = "cannot write " + temp.string() + ": " + ErrnoText();
    } else if (::fsync(fd) != 0) {
        ok = false;
        error = "cannot flush " + temp.string() + ": " + ErrnoText();
    }
    // The descriptor is closed even after a failure. Testing ok second keeps the first error text
    // from being replaced by a later one.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + temp.string() + ": " + ErrnoText();
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = "cannot rename " + temp.string() + " to " + target.string() + ": " + ErrnoText();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Without this the rename itself may be lost in a power cut, bringing the
    // old file back.
    if (!SyncDirectory(target.parent_path())) {
        error = "cannot flush directory " + target.parent_path().string() + ": " + ErrnoText();
        // The new file is already in place here, but it may not survive a power cut. Answering
        // false makes Save keep unsaved_ set, so a later change writes again.
        return false;
    }
    return true;
}

enum class ReadResult { Read, Missing, Failed };

ReadResult ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as missing. Any other error must stay distinct,
        // or Load would take an unreadable file for an empty store and the next Save would replace
        // it.
        if (errno == ENOENT) {
            return ReadResult::Missing;
        }
        error = ErrnoText();
        return ReadResult::Failed;
    }
    text.clear();
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = ErrnoText();
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

std::unique_ptr<Preferences>& SharedSlot() {
    // Never destroyed: users may still write during static destruction.
    static auto* slot = new std::unique_ptr<Preferences>();
    return *slot;
}

} // namespace

Preferences::Preferences(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / std::string(kFileName)) {
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    // Without a directory there is nothing to load, so the store starts empty and Save refuses to
    // touch the disk.
    if (ec) {
        persistent_ = false;
        Fail("cannot create " + directory_.string() + ": " + ec.message(), "changes are kept in memory only");
        return;
    }
    Load();
}

Preferences& Preferences::Shared() {
    auto& slot = SharedSlot();
    if (!slot) {
        slot = std::make_unique<Preferences>(DataDirectory::Path());
    }
    return *slot;
}

// The previous shared store is destroyed, so references obtained earlier from Shared() must not be
// used afterwards.
void Preferences::ResetSharedForTest(const std::filesystem::path& directory) {
    SharedSlot() = std::make_unique<Preferences>(directory);
}

void Preferences::Load() {
    // What a kill during a write leaves behind; the store file itself is whole.
    const std::filesystem::path temp = file_.string() + ".tmp";
    ::unlink(temp.c_str());

    std::string text;
    std::string error;
    switch (ReadFile(file_, text, error)) {
    // Nothing is written yet: persistent_ stays true and the first change creates the file.
    case ReadResult::Missing:
        return;
    case ReadResult::Failed:
        persistent_ = false;
        Fail("cannot read " + file_.string() + ": " + error,
             "the file is left as it is and changes are kept in memory only");
        return;
    case ReadResult::Read:
        break;
    }
    std::string reason;
    if (!ParseInto(text, reason)) {
        // ParseInto adds entries as it goes, so a bad value late in the file leaves the earlier
        // ones behind. They are dropped to keep a damaged file from being half loaded.
        entries_.clear();
        MoveAside(reason);
    }
}

bool Preferences::ParseInto(const std::string& text, std::string& reason) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        reason = text.empty() ? "empty file" : "not JSON";
        return false;
    }
    if (!root.is_object()) {
        reason = "not a JSON object";
        return false;
    }
    const auto format = root.find("format");
    // The number must be written as an integer: 1 passes, while 1.0 is parsed as a floating-point
    // value and is refused.
    if (format == root.end() || !format->is_number_integer() || *format != kFormat) {
        reason = "no \"format\" 1";
        return false;
    }
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
        reason = "no \"entries\" object";
        return false;
    }
    for (const auto& [key, value] : entries->items()) {
        // is_number_integer() also holds for unsigned values, which can exceed int64_t.
        // 9223372036854775807 is accepted, but 9223372036854775808 would change value in the
        // conversion, so it makes the file count as damaged.
        if (value.is_number_integer() && (value.is_number_unsigned() ? value.get<uint64_t>() <= INT64_MAX : true)) {
            entries_.emplace(key, value.get<int64_t>());
        } else if (value.is_string()) {
            entries_.emplace(key, value.get<std::string>());
        } else {
            reason = "the value of \"" + key + "\" is neither an integer nor a string";
            return false;
        }
    }
    return true;
}

void Preferences::MoveAside(const std::string& reason) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file_.string() + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(aside, ec) && !ec) {
            break;
        }
    }
    if (::rename(file_.c_str(), aside.c_str()) != 0) {
        // The damaged file still has the store's own name, so writing is switched off to keep the
        // next Save from replacing it.
        persistent_ = false;
        Fail(file_.string() + " is damaged (" + reason + ") and cannot be moved to " + aside.string() + ": " +
                 ErrnoText(),
             "the file is left as it is and changes are kept in memory only");
        return;
    }
    SyncDirectory(directory_);
    Log::Error("Preferences: " + file_.string() + " is damaged (" + reason + "); moved it to " + aside.string() +
               " and started with an empty store");
}

bool Preferences::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

bool Preferences::HoldsString(std::string_view key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && std::holds_alternative<std::string>(it->second);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        // get_if gives null when the entry holds an integer, which then falls through to the
        // default.
        if (const auto* text = std::get_if<std::string>(&it->second)) {
            return *text;
        }
    }
    return std::string(defaultValue);
}

int64_t Preferences::GetInt(std::string_view key, int64_t defaultValue) const {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* number = std::get_if<int64_t>(&it->second)) {
            return *number;
        }
    }
    return defaultValue;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        // The key has not been checked yet at this point, so one that is not UTF-8 is logged as
        // "?".
        Log::Error("Preferences: refused a text under \"" + std::string(IsUtf8(key) ? key : "?") +
                   "\" that is not UTF-8");
        return false;
    }
    return Put(key, std::string(value));
}

bool Preferences::SetInt(std::string_view key, int64_t value) {
    return Put(key, value);
}

bool Preferences::Put(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        Log::Error("Preferences: refused a key that is not UTF-8");
        return false;
    }
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (it->second != value) {
        it->second = std::move(value);
    } else if (!unsaved_) {
        return persistent_;
    }
    return Save();
}

bool Preferences::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        // A key missing from memory can still be in the file when the write after its removal
        // failed. The answer is therefore true only when nothing is waiting, and no write is
        // retried here.
        return persistent_ && !unsaved_;
    }
    entries_.erase(it);
    return Save();
}

std::optional<std::string> Preferences::BackUp(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    std::string backupKey = std::string(key) + ".corrupt";
    // Counting starts at 2 because the first backup has no number. If "k.corrupt" holds another
    // value and "k.corrupt.2" is free, the loop ends with "k.corrupt.2".
    for (int n = 2;; ++n) {
        const auto backup = entries_.find(backupKey);
        if (backup == entries_.end()) {
            break;
        }
        if (backup->second == it->second) {
            return backupKey;
        }
        backupKey = std::string(key) + ".corrupt." + std::to_string(n);
    }
    // Inserting into a std::map leaves its iterators valid, so it can still be read here.
    entries_.emplace(backupKey, it->second);
    Save();
    return backupKey;
}

bool Preferences::Save() {
    // Set before anything can fail, so each early return leaves the change marked as waiting.
    unsaved_ = true;
    if (!persistent_) {
        // This logs without going through Fail, so failure_ keeps the reason the file went out of
        // use.
        LogOnce("a change could not be written, " + file_.string() + " is not in use");
        return false;
    }
    nlohmann::json entries = nlohmann::json::object();
    // The whole map is written each time, which is how changes left over from a failed write go
    // out with the next success.
    for (const auto& entry : entries_) {
        std::visit([&](const auto& v) { entries[entry.first] = v; }, entry.second);
    }
    const nlohmann::json root = {{"format", kFormat}, {"entries", std::move(entries)}};
    std::string error;
    if (!ReplaceFileAtomically(file_, root.dump() + "\n", error)) {
        Fail(error, "a change is kept in memory only");
        return false;
    }
    unsaved_ = false;
    failure_.clear();
    // Forgetting the last line lets the same failure be logged again if it returns after a
    // successful write.
    lastLogged_.clear();
    return true;
}

void Preferences::Fail(std::string cause, const std::string& consequence) {
    LogOnce(cause + "; " + consequence);
    // Only the cause is kept for WriteFailure(); the consequence appears in the log alone.
    failure_ = std::move(cause);
}

// A store that cannot write fails the same way on every change: one line
// says it, until the cause changes.
void Preferences::LogOnce(const std::string& text) {
    // Only the latest line is remembered, so causes that alternate are logged at each switch.
    if (text != lastLogged_) {
        Log::Error("Preferences: " + text);
        lastLogged_ = text;
    }
}

} // namespace engine
