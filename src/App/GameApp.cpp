/*
 * Carries one run of the game from parsed options to exit status. Run sets up the data directory,
 * log, bundle and signals, picks a window or headless front end, loads the start scene and hands
 * RunLoop a function that runs one frame. RunLoop first drives RunStartUp, then plays until the
 * frames run out or the front end quits, with both stages sharing one frame count.
 * ReportUnsavedProgress has the last word on the status. Signals reach the loop through a
 * file-wide flag that a frame hook polls.
 */
#include "App/GameApp.h"

#include "Core/GameFlow/GameComponents.h"
#include "Core/GameFlow/GameFlow/GameEntry.h"
#include "Core/GameFlow/GameFlow/GameMgr.h"
#include "Core/Share/EventMgr/PhoneTools.h"
#include "Core/Share/Tools/Utils.h"
#include "Engine/App/HeadlessFrontEnd.h"
#include "Engine/App/SdlFrontEnd.h"
#include "Engine/Assets/AssetStore.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/DataDirectory.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/ScreenshotWriter.h"

#include <charconv>
#include <csignal>
#include <cstdio>

namespace bb {
namespace {

constexpr const char* kStartScene = "Start";
// The longest the start-up chain may take before the run counts as failed:
// a minute of frames at 60 per second.
constexpr int kStartupFrameLimit = 3600;

// volatile sig_atomic_t is the type a signal handler may write while the main code reads it.
// Nothing clears it once set.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int) {
    quitSignal = 1;
}

// Said once at start-up: the game plays on, but nothing it changes is kept.
void WarnIfDataDirectoryUnwritable() {
    const std::filesystem::path dir = engine::DataDirectory::Path();
    if (const std::optional<std::string> problem = engine::DataDirectory::WriteProblem(dir)) {
        engine::Log::Warning("the data directory \"" + dir.string() + "\" cannot be written (" + *problem +
                             "): the game plays on, but its progress is not saved");
    }
}

// True only if the whole text is one number that fits T. from_chars takes no leading space or plus
// sign, and stops at the first foreign character, so "12x" fails on the pointer test, while "" and
// an overflowing value fail on the error code.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

// An option that takes a value matches only when another argument follows, so a trailing "--seed"
// ends in the last branch as incomplete. The value is taken as it stands, even if it begins with
// dashes. When an option is repeated, the last one wins.
std::optional<GameApp::Options> GameApp::ParseArguments(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" && hasValue) {
            int64_t n = 0;
            // Zero is accepted: start-up then ends before its first frame, and RunLoop runs just
            // the closing one.
            if (!ParseNumber(args[++i], n) || n < 0) {
                error = "--frames needs a count of frames";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed" && hasValue) {
            uint64_t n = 0;
            if (!ParseNumber(args[++i], n)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--data-dir" && hasValue) {
            o.dataDir = std::filesystem::path(args[++i]);
        } else if (a == "--bundle-dir" && hasValue) {
            o.bundleDir = std::filesystem::path(args[++i]);
        } else if (a == "--screenshot-dir" && hasValue) {
            o.screenshotDir = std::filesystem::path(args[++i]);
        } else if (a == "--pointer-script" && hasValue) {
            o.pointerScript = std::filesystem::path(args[++i]);
        } else {
            error = "unknown or incomplete option \"" + a + "\"";
            return std::nullopt;
        }
    }
    return o;
}

// build/bin/blockblade reads build/bundle.
std::filesystem::path GameApp::DefaultBundleDir() {
    // With the error_code overload a failed read doesn't throw; the bundle is then looked for in
    // the working directory. Otherwise the first parent_path drops the file name and the second
    // drops bin.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("bundle") : exe.parent_path().parent_path() / "bundle";
}

bool GameApp::LoadStartScene() {
    engine::AssetStore::Instance().InstallSceneResolver(kStartScene);
    if (!engine::SceneManager::LoadScene(kStartScene)) {
        engine::Log::Error("start-up failed: no start scene in " +
                           engine::AssetStore::Instance().BundleDirectory().string());
        return false;
    }
    return true;
}

// The order matters: the data directory is chosen before anything derives a path from it, and
// created before the log file is opened inside it. Returns 0 for a normal end and 1 for a failure.
int GameApp::Run() {
    if (options_.dataDir) {
        engine::DataDirectory::SetPath(*options_.dataDir);
    }
    if (options_.seed) {
        Utils::Seed(*options_.seed);
    }
    std::error_code ec;
    // The error is not examined here, since the write check below reports an unusable directory.
    std::filesystem::create_directories(engine::DataDirectory::Path(), ec);
    engine::Log::AlsoToFile((engine::DataDirectory::Path() / "blockblade.log").string());
    WarnIfDataDirectoryUnwritable();
    engine::AssetStore& store = engine::AssetStore::Instance();
    store.SetBundleDirectory(options_.bundleDir.value_or(DefaultBundleDir()));
    store.SetUpdateDirectory(engine::DataDirectory::Path() / "updates");
    RegisterGameComponents();
    InstallQuitSignals();

    // May stay null even without --headless, when no window opens. Later steps therefore test
    // window, not the option.
    std::unique_ptr<engine::SdlFrontEnd> window;
    if (!options_.headless) {
        std::string why;
        window = engine::SdlFrontEnd::Open({.quitPending = [] { return quitSignal != 0; }}, why);
        if (!window) {
            engine::Log::Info("no window (" + why + "): running headless");
        }
    }
    // Not used again after opening, but held here so that the writer lives until the run ends.
    std::unique_ptr<engine::ScreenshotWriter> screenshots;
    if (options_.screenshotDir && window) {
        engine::Log::Warning("screenshots are taken when running headless only");
    } else if (options_.screenshotDir) {
        std::string why;
        screenshots = engine::ScreenshotWriter::Open(*options_.screenshotDir, why);
        if (!screenshots) {
            std::fprintf(stderr, "blockblade: no screenshots: %s\n", why.c_str());
            return 1;
        }
    }
    if (window) {
        engine::Audio::SetBackend(engine::SdlAudioBackend::Open());
    }
    if (!LoadStartScene()) {
        return 1;
    }
    if (window) {
        const auto report = [&](const std::string& message) {
            std::fprintf(stderr, "blockblade: %s\n", message.c_str());
            window->ShowError("blockblade", message);
        };
        // RunLoop is evaluated first, so unsaved changes are looked for only after the closing
        // frame has run.
        return ReportUnsavedProgress(RunLoop([&] { return window->RunFrame(); }, report), report);
    }
    engine::HeadlessFrontEnd headless({.frameDelta = 0.0, .framesPerFixedStep = 2});
    if (options_.pointerScript) {
        std::string why;
        std::optional<engine::PointerScript> script =
            engine::PointerScript::LoadFile(options_.pointerScript->string(), &why);
        if (!script) {
            std::fprintf(stderr, "blockblade: pointer script %s: %s\n", options_.pointerScript->c_str(), why.c_str());
            return 1;
        }
        headless.SetScript(std::move(*script));
    }
    headless.SetPointerSource(options_.pointerSource);
    const auto report = [](const std::string& message) { std::fprintf(stderr, "blockblade: %s\n", message.c_str()); };
    return ReportUnsavedProgress(RunLoop([&] { return headless.RunFrame(); }, report), report);
}

// The quit saved the record (and every change before it went to the store
// at once), so a change still only in memory is progress lost: said, and the
// run fails.
int GameApp::ReportUnsavedProgress(int status, const std::function<void(const std::string&)>& report) {
    const engine::Preferences& store = engine::Preferences::Shared();
    // A status that is already non-zero passes through, so a failed start-up reports its own cause
    // alone.
    if (status != 0 || !store.HasUnsavedChanges()) {
        return status;
    }
    const std::string message = "progress could not be saved in \"" + engine::DataDirectory::Path().string() + "\" (" +
                                store.WriteFailure() + "): this run's changes are lost";
    engine::Log::Error(message);
    report(message);
    return 1;
}

// As the flag stays set, the hook repeats the quit request in every later frame.
void GameApp::InstallQuitSignals() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // A signal only sets a flag; the quit reaches the game at a frame's start.
    engine::FrameLoop::AddHook(engine::FramePhase::Poll, [] {
        if (quitSignal != 0) {
            engine::FrameLoop::RequestQuit();
        }
    });
}

// Every frame counts towards --frames, those spent waiting for the
// player's consent too. Only the start-up chain's own frames count towards
// its limit: the terms screen may stay up as long as the player reads.
GameApp::StartUp GameApp::RunStartUp(const std::function<bool()>& frame, int64_t& framesRun) const {
    // A failure is tested again after the loop and wins over a start. framesRun is the caller's
    // count and carries on into play; a frame that returns false is not added to it.
    auto failed = [] { return GameMgr::Instance().StartupFailure().has_value(); };
    auto started = [] {
        GameEntry* entry = GameEntry::Instance();
        return entry != nullptr && entry->IsInitialized();
    };
    int64_t chainFrames = 0;
    while (!started() && !failed()) {
        // Tested before the --frames limit, so with --frames 3600 and no waiting, an unfinished
        // start-up is TooLong (exit 1), not OutOfFrames (exit 0).
        if (chainFrames >= kStartupFrameLimit) {
            return StartUp::TooLong;
        }
        if (!FramesLeft(framesRun)) {
            return StartUp::OutOfFrames;
        }
        if (!frame()) {
            return StartUp::Quit;
        }
        ++framesRun;
        // With 5000 frames on the terms screen and 200 others, chainFrames is 200 and framesRun
        // 5200.
        chainFrames += GameMgr::Instance().WaitingForPlayer() ? 0 : 1;
    }
    return failed() ? StartUp::Failed : StartUp::Started;
}

bool GameApp::FramesLeft(int64_t framesRun) const {
    return !options_.frames || framesRun < *options_.frames;
}

// Failed and TooLong return at once; the other outcomes go on to the closing steps and return 0.
int GameApp::RunLoop(const std::function<bool()>& frame, const std::function<void(const std::string&)>& report) {
    int64_t framesRun = 0;
    const StartUp startUp = RunStartUp(frame, framesRun);
    switch (startUp) {
    case StartUp::Failed:
        report(*GameMgr::Instance().StartupFailure());
        return 1;
    case StartUp::TooLong:
        report("start-up did not finish");
        return 1;
    case StartUp::Started:
        engine::Log::Info("started");
        // The limit is tested first, so no frame runs beyond it.
        while (FramesLeft(framesRun) && frame()) {
            ++framesRun;
        }
        break;
    case StartUp::Quit:
    case StartUp::OutOfFrames:
        // A quit before start-up finished (the window closed, a signal, the
        // frames spent) is a normal end; the game has nothing to save yet.
        if (GameMgr::Instance().WaitingForPlayer()) {
            engine::Log::Info("quit before the terms were agreed to");
        }
        break;
    }
    // Out of frames, the game quits as a player closing it would.
    if (!engine::FrameLoop::HasQuit()) {
        // The request needs one more frame to be acted on. That frame is the +1 in the log line:
        // --frames 10 logs 11.
        engine::FrameLoop::RequestQuit();
        frame();
    }
    engine::Log::Info("quit after " + std::to_string(framesRun + 1) + " frames");
    return 0;
}

} // namespace bb
