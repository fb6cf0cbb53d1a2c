/*
 * Runs the game in an SDL window by hooking into FrameLoop: its Poll phase turns SDL events into
 * input, pause and quit requests, and its Render phase draws and presents. The caller opens the
 * front end and then calls RunFrame until it returns false; each call waits out a pause, measures
 * the time since the last frame, runs the loop and sleeps until the next deadline. Losing the
 * window is passed on as a pause request, and the waiting starts only once FrameLoop reports
 * itself paused.
 */
#include "Engine/App/SdlFrontEnd.h"

#include "Engine/App/MouseAsTouch.h"
#include "Engine/Core/Device.h"
#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/GlWindow.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Ui/Screen.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace engine {

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(const Settings& settings, std::string& error) {
    // The executable maps SIGINT and SIGTERM itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    auto frontEnd = std::unique_ptr<SdlFrontEnd>(new SdlFrontEnd());
    frontEnd->window_ = GlWindow::Open(
        {.size = settings.windowSize, .offscreen = settings.allowOffscreen, .resizable = true, .title = settings.title},
        error);
    if (!frontEnd->window_) {
        return nullptr;
    }
    const std::string& driver = frontEnd->window_->VideoDriver();
    // The driver in use is read from the opened window, so this check has to follow the opening.
    // Returning null destroys the window again.
    if (!settings.allowOffscreen && (driver == "offscreen" || driver == "dummy")) {
        error = "no display (video driver \"" + driver + "\")";
        return nullptr;
    }
    // Open reports failure through its result and the error text, so an exception from the
    // renderer is turned into both.
    try {
        frontEnd->renderer_ = std::make_unique<Renderer>();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    frontEnd->quitPending_ = settings.quitPending;
    frontEnd->window_->SetSwapInterval(0); // paced by the target frame rate instead
    frontEnd->mouse_ = std::make_unique<MouseAsTouch>(frontEnd->window_->WindowSize());
    const glm::ivec2 drawable = frontEnd->window_->DrawableSize();
    Screen::SetSize(drawable.x, drawable.y);
    // The hooks keep a plain pointer. It stays valid when the unique_ptr is moved to the caller,
    // because the object itself does not move, and the destructor removes the hooks.
    SdlFrontEnd* self = frontEnd.get();
    frontEnd->pollHook_ = FrameLoop::AddHook(FramePhase::Poll, [self] { self->Poll(); });
    frontEnd->renderHook_ = FrameLoop::AddHook(FramePhase::Render, [self] { self->Render(); });
    Log::Info("window: " + driver + ", " + frontEnd->window_->GlRenderer());
    frontEnd->InstallDeviceServices();
    return frontEnd;
}

// Asked once, while the context is current: the figure does not change.
void SdlFrontEnd::InstallDeviceServices() {
    SDL_Window* handle = window_->Handle();
    const std::optional<int32_t> graphicsMemory = window_->GraphicsMemoryMB();
    servicesInstalled_ = true;
    // These functions hold the raw window handle, so they must be uninstalled before the window is
    // destroyed. The graphics memory figure is captured by value and needs no window.
    Device::Install({
        .resolution =
            [handle] {
                glm::ivec2 size;
                SDL_GetWindowSize(handle, &size.x, &size.y);
                return size;
            },
        .setResolution =
            [handle](glm::ivec2 size, bool fullScreen) {
                SDL_SetWindowSize(handle, size.x, size.y);
                if (SDL_SetWindowFullscreen(handle, fullScreen ? SDL_WINDOW_FULLSCREEN : 0) != 0) {
                    Log::Error(std::string("window: cannot change to full screen: ") + SDL_GetError());
                    return false;
                }
                return true;
            },
        .graphicsMemoryMB = [graphicsMemory] { return graphicsMemory; },
        .setClipboardText =
            [](const std::string& text) {
                if (SDL_SetClipboardText(text.c_str()) != 0) {
                    Log::Error(std::string("window: cannot copy to the clipboard: ") + SDL_GetError());
                    return false;
                }
                return true;
            },
    });
}

SdlFrontEnd::~SdlFrontEnd() {
    // An Open that failed early also ends here. The flag keeps it from clearing Device services it
    // never installed.
    if (servicesInstalled_) {
        Device::Install({});
    }
    FrameLoop::RemoveHook(pollHook_);
    FrameLoop::RemoveHook(renderHook_);
    // The renderer goes before the window, since its GL resources belong to the window's context.
    renderer_.reset();
    window_.reset();
}

bool SdlFrontEnd::RunFrame() {
    if (FrameLoop::HasQuit()) {
        return false;
    }
    // The wait comes before the clock is read, because it may reset lastFrame_ to leave the time
    // away out of the delta.
    WaitWhilePaused();
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // With no earlier frame to measure from, at the start or after a pause, one target frame is
    // assumed: 1/60 s at a target of 60. The lower bound of 1 prevents a division by zero.
    const double delta = lastFrame_ == 0 ? 1.0 / std::max(1, Time::TargetFrameRate())
                                         : static_cast<double>(now - lastFrame_) / frequency;
    lastFrame_ = now;
    const bool ran = FrameLoop::RunFrame(delta);
    ++framesRun_;
    Pace();
    return ran;
}

void SdlFrontEnd::ShowError(const std::string& title, const std::string& message) const {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_->Handle());
}

void SdlFrontEnd::Poll() {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            FrameLoop::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(e.window.event);
            break;
        case SDL_MOUSEMOTION:
            mouse_->OnMotion(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_->OnButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            break;
        default:
            break;
        }
    }
}

void SdlFrontEnd::OnWindowEvent(int event) {
    switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        mouse_->OnFocusLost();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    // The screen takes the drawable size in pixels while the mouse takes the window size, as the
    // two can differ on high-density displays.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const glm::ivec2 drawable = window_->DrawableSize();
        Screen::SetSize(drawable.x, drawable.y);
        mouse_->SetWindowSize(window_->WindowSize());
        break;
    }
    case SDL_WINDOWEVENT_CLOSE:
        FrameLoop::RequestQuit();
        break;
    default:
        break;
    }
    // Either reason alone keeps the game paused, so a window restored without focus stays paused.
    // Only a change of the combined state is sent on: minimising and then losing focus makes one
    // pause request, not two.
    const bool away = minimised_ || !focused_;
    if (away != pausedByWindow_) {
        pausedByWindow_ = away;
        FrameLoop::RequestPause(away);
    }
}

// The pause reaches the game in the frame after it was seen; from then on
// nothing runs until the window is back (or closed).
void SdlFrontEnd::WaitWhilePaused() {
    // Until FrameLoop itself reports the pause, frames must go on running, or the game would never
    // be told of it.
    if (!pausedByWindow_ || !FrameLoop::IsPaused() || FrameLoop::HasQuit()) {
        return;
    }
    SDL_Event e;
    while (pausedByWindow_) {
        if (quitPending_ && quitPending_()) {
            FrameLoop::RequestQuit();
            break;
        }
        // The timeout brings the loop back to quitPending_ about every 100 ms even when no event
        // arrives. Events other than quit and window events are dropped here, so input made during
        // the pause does not reach the game.
        if (SDL_WaitEventTimeout(&e, 100) == 0) {
            continue;
        }
        if (e.type == SDL_QUIT) {
            FrameLoop::RequestQuit();
            break;
        }
        if (e.type == SDL_WINDOWEVENT) {
            OnWindowEvent(e.window.event);
            // OnWindowEvent has already requested the quit. The break is needed because closing
            // does not clear pausedByWindow_.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                break;
            }
        }
    }
    // The time away is not game time.
    lastFrame_ = 0;
    // Zero makes Pace count from the present again.
    nextDeadline_ = 0;
}

void SdlFrontEnd::Render() {
    // Game frames can still run while minimised, until the pause takes hold; they are not drawn.
    if (minimised_) {
        return;
    }
    renderer_->Render(window_->DrawableSize());
    window_->Present();
}

void SdlFrontEnd::Pace() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    // The length of a frame in counter ticks: a counter of 1,000,000 per second at 50 frames gives
    // 20,000.
    const uint64_t period = frequency / static_cast<uint64_t>(std::max(1, Time::TargetFrameRate()));
    const uint64_t now = SDL_GetPerformanceCounter();
    if (nextDeadline_ == 0 || now > nextDeadline_ + period) {
        nextDeadline_ = now + period; // late by more than a frame: start counting again
        return;
    }
    if (now < nextDeadline_) {
        // Rounded down to whole milliseconds, so the sleep asks for no more than the time left.
        // With 5.7 ms to go it sleeps for 5, and the loop below spins through the rest for a
        // precise end.
        const uint64_t waitMs = (nextDeadline_ - now) * 1000 / frequency;
        if (waitMs > 0) {
            SDL_Delay(static_cast<Uint32>(waitMs));
        }
        while (SDL_GetPerformanceCounter() < nextDeadline_) {
        }
    }
    // Counted from the old deadline rather than from now, so small delays do not add up. With a
    // period of 16 and a deadline of 100, a frame ending at 103 is next due at 116, not 119.
    nextDeadline_ += period;
}

} // namespace engine
