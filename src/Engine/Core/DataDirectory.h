#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the game keeps what it writes for the user: the preferences store,
// the log file, the desktop analytics sink.
//
// The path is the one given with SetPath (the --data-dir option), else
// $XDG_DATA_HOME/blockblade when that variable holds an absolute path, else
// ~/.local/share/blockblade. The directory itself is created by whoever
// writes into it first.
class DataDirectory {
public:
    static std::filesystem::path Path();
    // Takes effect for users that ask later: set it before the preferences
    // store is first opened.
    static void SetPath(std::filesystem::path path);
    // The path from the environment, ignoring SetPath.
    static std::filesystem::path DefaultPath();
    // Why nothing can be saved in directory ("cannot write a file in it: No
    // space left on device"), or nothing when a file can be made there,
    // written, flushed and removed. Creates the directory when missing.
    static std::optional<std::string> WriteProblem(const std::filesystem::path& directory);
};

} // namespace engine
