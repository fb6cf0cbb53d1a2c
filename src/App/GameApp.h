#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// The game executable's run: options, the start scene, the front end.
//
//     blockblade [--headless] [--frames N] [--data-dir DIR] [--seed N] [--bundle-dir DIR]
//
// Headless, it starts the game, waits for the start-up chain, runs N more
// frames (or until SIGINT/SIGTERM without --frames), then quits as a player
// closing the game would (save, release) and exits 0. A failed start-up
// exits 1 with the failing step and its cause. --bundle-dir replaces the
// bundle beside the executable (tests and tools).
class GameApp {
public:
    struct Options {
        bool headless = false;
        std::optional<int64_t> frames;
        std::optional<std::filesystem::path> dataDir;
        std::optional<uint64_t> seed;
        std::optional<std::filesystem::path> bundleDir;
    };

    // Nothing when the arguments are not understood (`error` says why).
    static std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error);
    static std::filesystem::path DefaultBundleDir();

    explicit GameApp(Options options) : options_(std::move(options)) {}
    int Run();

private:
    bool LoadStartScene();
    int RunHeadless();

    Options options_;
};

} // namespace bb
