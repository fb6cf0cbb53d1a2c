#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file that only grows by appended lines (the log, the desktop analytics)
// and is kept near a size, so years of play cannot fill a disk. When a line
// would take the file past the limit, the file becomes "<name>.1" (replacing
// the one there) and a new file begins: at most about twice the limit stays
// on disk, and what goes is always the oldest part.
class BoundedFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = 1024 * 1024;

    explicit BoundedFile(std::filesystem::path file, std::uintmax_t limit = kDefaultLimit);
    ~BoundedFile();
    BoundedFile(const BoundedFile&) = delete;
    BoundedFile& operator=(const BoundedFile&) = delete;

    // Appends bytes with one write, so lines of several writers never
    // interleave. False when they could not be written; error says why.
    bool Append(std::string_view bytes, std::string& error);

    const std::filesystem::path& Path() const { return file_; }
    // Where the older part goes.
    std::filesystem::path PreviousPath() const { return file_.string() + ".1"; }

private:
    bool Open(std::string& error);
    void Close();

    std::filesystem::path file_;
    std::uintmax_t limit_;
    int fd_ = -1;
};

} // namespace engine
