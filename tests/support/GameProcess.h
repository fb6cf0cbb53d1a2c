#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace support {

// The game executable as a player or CI runs it: build/bin/blockblade,
// beside the test programs, with its bundle beside the bin folder.
std::filesystem::path GameExecutable();

struct GameRun {
    int status = -1;       // the exit status; -1 when it did not exit by itself
    int signal = 0;        // the signal that ended it, if one did
    bool timedOut = false; // killed after the time allowed
    std::string output;    // standard output and error together
};

// Runs command (command[0] found on PATH or given as a path) to its end, or
// kills it once `timeout` has passed.
GameRun RunCommand(const std::vector<std::string>& command,
                   std::chrono::milliseconds timeout = std::chrono::seconds(120));

// Runs the game with these arguments, behind prefix (a command that runs the
// rest, such as an unprivileged user's or a private mount's).
GameRun RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& prefix = {},
                std::chrono::milliseconds timeout = std::chrono::seconds(120));

// Starts the game with these arguments and returns at once: its process id.
// Its output is dropped.
pid_t StartGame(const std::vector<std::string>& arguments);

} // namespace support
