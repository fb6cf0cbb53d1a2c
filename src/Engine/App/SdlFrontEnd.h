#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace engine {

class GlWindow;
class MouseAsTouch;
class Renderer;

// The game in a window: a resizable portrait window (540 x 960 points by
// default) with the GL renderer, frames paced to the target frame rate,
// the mouse as the touch, and the window's events as the game's:
//   - minimised or focus lost: pause (delivered in one frame, then no
//     frame runs until the window is back, which resumes it);
//   - closed: quit.
// While it is open it provides the Device services.
// SIGINT and SIGTERM are the executable's to map (the quit request, and
// Settings::quitPending while paused).
class SdlFrontEnd {
public:
    struct Settings {
        glm::ivec2 windowSize{540, 960};
        std::string title = "blockblade";
        // Tests drive the front end by posting SDL events to an offscreen
        // window; the game wants a display.
        bool allowOffscreen = false;
        // Asked about ten times a second while the window waits paused (no
        // frame runs then): true ends the wait with a quit. The executable's
        // SIGINT and SIGTERM, which only set a flag.
        std::function<bool()> quitPending;
    };

    // Null, with the reason in `error`, when there is no display to open a
    // window on (SDL's offscreen or dummy video counts as none unless
    // allowed).
    static std::unique_ptr<SdlFrontEnd> Open(const Settings& settings, std::string& error);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // One frame (waiting while paused); false once the game has quit.
    bool RunFrame();
    int64_t FramesRun() const { return framesRun_; }

    // A message box over the window (start-up failures).
    void ShowError(const std::string& title, const std::string& message) const;

private:
    SdlFrontEnd() = default;
    // The window's resolution, graphics memory and clipboard (Device).
    void InstallDeviceServices();
    void Poll();
    void OnWindowEvent(int event);
    void WaitWhilePaused();
    void Render();
    void Pace();

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<MouseAsTouch> mouse_;
    int renderHook_ = 0;
    int pollHook_ = 0;
    bool minimised_ = false;
    bool focused_ = true;
    bool pausedByWindow_ = false;
    uint64_t lastFrame_ = 0;    // performance counter
    uint64_t nextDeadline_ = 0; // performance counter
    int64_t framesRun_ = 0;
    bool servicesInstalled_ = false;
    std::function<bool()> quitPending_;
};

} // namespace engine
