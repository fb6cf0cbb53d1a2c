/*
 * Appends to a file that is opened on first use, and moves it aside before a write that would pass
 * the limit. A failed open or write returns false with the reason, and a later Append tries again.
 */
#include "Engine/Core/BoundedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

BoundedFile::BoundedFile(std::filesystem::path file, std::uintmax_t limit) : file_(std::move(file)), limit_(limit) {}

BoundedFile::~BoundedFile() {
    Close();
}

bool BoundedFile::Open(std::string& error) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        error = "cannot open " + file_.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void BoundedFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool BoundedFile::Append(std::string_view bytes, std::string& error) {
    if (fd_ < 0 && !Open(error)) {
        return false;
    }
    struct stat info {};
    // With limit 100 and 90 bytes present, 10 more fit and 11 start a new file. An empty file is
    // not moved, so a single oversized text is still written whole.
    if (::fstat(fd_, &info) == 0 && info.st_size > 0 &&
        static_cast<std::uintmax_t>(info.st_size) + bytes.size() > limit_) {
        // The open descriptor would follow the renamed file, so it is closed first.
        Close();
        // A failed rename keeps the lines in the file that is there.
        std::rename(file_.c_str(), PreviousPath().c_str());
        if (!Open(error)) {
            return false;
        }
    }
    // A write may take only part of the bytes; the loop sends the rest.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = "cannot append to " + file_.string() + ": " + std::strerror(errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace engine
