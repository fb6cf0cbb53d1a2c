#include "Engine/Core/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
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

void DataDirectory::SetPath(std::filesystem::path path) { OverridePath() = std::move(path); }

std::filesystem::path DataDirectory::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "blockblade";
    }
    return HomeDirectory() / ".local" / "share" / "blockblade";
}

} // namespace engine
