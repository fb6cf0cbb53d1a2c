/*
 * Drives the frame loop from a virtual clock and feeds it scripted input. RunFrame moves the clock
 * and runs the loop, whose poll phase calls back into ApplyScript through a hook. The constructor
 * installs the clock and the hook, both holding this object's address, and the destructor takes
 * them out again.
 */
#include "Engine/App/HeadlessFrontEnd.h"

#include "Engine/Core/FrameLoop.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"

namespace engine {

HeadlessFrontEnd::HeadlessFrontEnd() : HeadlessFrontEnd(Settings{}) {}

HeadlessFrontEnd::HeadlessFrontEnd(Settings settings) : settings_(settings) {
    Time::SetRealClock([this] { return virtualTime_; });
    pollHook_ = FrameLoop::AddHook(FramePhase::Poll, [this] { ApplyScript(); });
}

HeadlessFrontEnd::~HeadlessFrontEnd() {
    FrameLoop::RemoveHook(pollHook_);
    Time::SetRealClock(nullptr);
}

void HeadlessFrontEnd::ApplyScript() {
    // Opens the new input frame before this frame's events are applied to it.
    Input::BeginFrame();
    for (const PointerScript::Event& e : script_.EventsAt(framesRun_)) {
        switch (e.kind) {
        case PointerScript::Kind::Down:
            Input::SetPointer({e.x, e.y}, true);
            break;
        case PointerScript::Kind::Move:
            // A move keeps the button as earlier events left it, including those of this same
            // frame.
            Input::SetPointer({e.x, e.y}, Input::PointerHeld());
            break;
        case PointerScript::Kind::Up:
            Input::SetPointer({e.x, e.y}, false);
            break;
        case PointerScript::Kind::Pause:
            FrameLoop::RequestPause(true);
            break;
        case PointerScript::Kind::Resume:
            FrameLoop::RequestPause(false);
            break;
        case PointerScript::Kind::Quit:
            FrameLoop::RequestQuit();
            break;
        }
    }
    if (source_) {
        source_(framesRun_);
    }
}

bool HeadlessFrontEnd::RunFrame() {
    if (FrameLoop::HasQuit()) {
        return false;
    }
    bool ran = false;
    if (settings_.framesPerFixedStep > 0) {
        const int n = settings_.framesPerFixedStep;
        const double delta = static_cast<double>(Time::FixedDeltaTime()) / n;
        // Counted in whole frames, so no rounding builds up: with n = 3, frames 0 and 1 run no
        // fixed step and frame 2 runs one.
        const int steps = (framesRun_ + 1) % n == 0 ? 1 : 0;
        virtualTime_ += delta;
        ran = FrameLoop::RunFrame(delta, steps);
    } else {
        virtualTime_ += settings_.frameDelta;
        ran = FrameLoop::RunFrame(settings_.frameDelta);
    }
    // Raised after the frame, so the poll hook sees the current frame's number, starting at 0.
    ++framesRun_;
    return ran;
}

int HeadlessFrontEnd::RunFrames(int count) {
    int ran = 0;
    while (ran < count && RunFrame()) {
        ++ran;
    }
    return ran;
}

bool HeadlessFrontEnd::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (!RunFrame()) {
            // No further frame ran, but the condition may hold already, so it is still asked.
            return done();
        }
        if (done()) {
            return true;
        }
    }
    return done();
}

} // namespace engine
