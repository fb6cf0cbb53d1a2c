#include "Engine/Core/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <utility>

namespace engine {
namespace {

std::optional<std::filesystem::path>& OverridePath() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    // No home at all (a stripped-down service account): the working directory
    // is the only place left that is likely to be writable.
    return ".";
}

} // namespace

std::filesystem::path DataDirectory::Path() {
    if (const auto& path = OverridePath()) {
        return *path;
    }
    return DefaultPath();
}

void DataDirectory::SetPath(std::filesystem::path path) {
    OverridePath() = std::move(path);
}

std::filesystem::path DataDirectory::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "blockblade";
    }
    return HomeDirectory() / ".local" / "share" / "blockblade";
}

std::optional<std::string> DataDirectory::WriteProblem(const std::filesystem::path& directory) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        return "cannot create it: " + ec.message();
    }
    // A byte on the disk, as the store writes its file: a full disk refuses it.
    const std::filesystem::path probe = directory / ".write-check";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return std::string("cannot create a file in it: ") + std::strerror(errno);
    }
    const bool written = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        return std::string("cannot write a file in it: ") + std::strerror(error);
    }
    return std::nullopt;
}

} // namespace engine
