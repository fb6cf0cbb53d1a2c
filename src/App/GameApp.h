#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// The game executable's run: options, the start scene, the front end.
//
//     blockblade [--headless] [--frames N] [--data-dir DIR] [--seed N] [--bundle-dir DIR]
//                [--screenshot-dir DIR] [--pointer-script FILE]
//
// It starts the game in a window (or headless with --headless, or when
// there is no display) and runs until the window closes, SIGINT or SIGTERM
// arrives, or N frames have run in all with --frames (start-up and the
// terms screen count too); then it quits as a player closing the game
// would (save, release) and exits 0, also when that happens before
// start-up finished. A failed start-up exits 1 with the failing step and
// its cause (in a window also in a message box). --bundle-dir replaces the
// bundle beside the executable (tests and tools). Headless with
// --screenshot-dir, it writes a PNG of the screen into DIR whenever the
// screen changes; with --pointer-script it plays the pointer script FILE
// (engine::PointerScript's text form: taps and drags by frame). Start-up
// may take any time while it waits for the player's consent; otherwise it
// must finish within a minute of frames. A data directory that cannot be
// written is said at start-up (standard error and log) and the game plays
// on; when it ends with progress that could not be saved, it says so and
// exits 1.
class GameApp {
public:
    struct Options {
        bool headless = false;
        std::optional<int64_t> frames;
        std::optional<std::filesystem::path> dataDir;
        std::optional<uint64_t> seed;
        std::optional<std::filesystem::path> bundleDir;
        std::optional<std::filesystem::path> screenshotDir;
        std::optional<std::filesystem::path> pointerScript;
        // Headless only, for a program that plays the game through its
        // screens: feeds the pointer in every frame's poll (after the script).
        std::function<void(int64_t frame)> pointerSource;
    };

    // Nothing when the arguments are not understood (`error` says why).
    static std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& error);
    static std::filesystem::path DefaultBundleDir();

    explicit GameApp(Options options) : options_(std::move(options)) {}
    int Run();

private:
    bool LoadStartScene();
    static void InstallQuitSignals();
    // How the frames of the start-up chain ended.
    enum class StartUp { Started, Failed, TooLong, Quit, OutOfFrames };
    // Runs `frame` (one frame of the front end; false once quit) through the
    // start-up chain and on; `report` tells a failed start-up.
    int RunLoop(const std::function<bool()>& frame, const std::function<void(const std::string&)>& report);
    // status, or 1 after telling `report` when the game ends with changes the
    // preferences store could not write.
    static int ReportUnsavedProgress(int status, const std::function<void(const std::string&)>& report);
    StartUp RunStartUp(const std::function<bool()>& frame, int64_t& framesRun) const;
    bool FramesLeft(int64_t framesRun) const;

    Options options_;
};

} // namespace bb
