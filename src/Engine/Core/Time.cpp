/*
 * Holds the frame clock's values in one state object that the frame loop advances. BeginFrame sets
 * the delta and adds it to the running time, EndFrame counts the frame, and the fixed-step calls
 * switch what DeltaTime returns in between. Real and wall time are read on demand, from an
 * installed source or else from the system's clocks.
 */
#include "Engine/Core/Time.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {

struct Clocks {
    float delta = 0.0f;
    float smoothDelta = 0.0f;
    double sinceStart = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
    float fixedDelta = Time::kDefaultFixedDeltaTime;
    int targetFrameRate = 60;
    std::function<double()> realClock;
    std::function<int64_t()> wallClock;
    // The steady clock's reading at the frame clock's zero (one frame delta
    // before the first frame); unset until the first frame.
    std::optional<double> steadyAtZero;
};

Clocks& State() {
    static Clocks* clocks = new Clocks();
    return *clocks;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

float Time::DeltaTime() {
    return State().inFixedStep ? State().fixedDelta : State().delta;
}
float Time::SmoothDeltaTime() {
    return State().smoothDelta;
}
double Time::TimeSinceStart() {
    return State().sinceStart;
}

// Counted from the frame clock's zero, so the two clocks agree except for
// time the frame clock leaves out (pauses, clamped long frames).
double Time::RealTimeSinceStart() {
    const Clocks& c = State();
    if (c.realClock) {
        return c.realClock();
    }
    return c.steadyAtZero ? SteadySeconds() - *c.steadyAtZero : 0.0;
}

int64_t Time::UnixTimeMillis() {
    if (State().wallClock) {
        return State().wallClock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}
float Time::FixedDeltaTime() {
    return State().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN values all fail this test and leave the old step in place.
    if (seconds > 0.0f) {
        State().fixedDelta = seconds;
    }
}
int Time::TargetFrameRate() {
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
void Time::SetRealClock(std::function<double()> secondsSinceStart) {
    State().realClock = std::move(secondsSinceStart);
}
void Time::SetWallClock(std::function<int64_t()> unixMillis) {
    State().wallClock = std::move(unixMillis);
}

void Time::BeginFrame(float delta) {
    Clocks& c = State();
    if (!c.steadyAtZero) {
        // Backdated by one delta so that both clocks agree in the first frame. If the steady clock
        // reads 100.0 and delta is 0.25, zero lies at 99.75 and real time starts at 0.25, like the
        // frame time.
        c.steadyAtZero = SteadySeconds() - static_cast<double>(delta);
    }
    c.delta = delta;
    // The first frame has no average to blend with and takes its delta as it is. Later, an average
    // of 0.020 and a delta of 0.030 give 0.022.
    c.smoothDelta = c.frameCount == 0 ? delta : c.smoothDelta + (delta - c.smoothDelta) * 0.2f;
    c.sinceStart += delta;
}

void Time::BeginFixedStep() {
    State().inFixedStep = true;
}
void Time::EndFixedStep() {
    State().inFixedStep = false;
}
void Time::EndFrame() {
    // Counted at the end, so FrameCount reads 0 throughout the first frame, which BeginFrame
    // relies on.
    ++State().frameCount;
}

void Time::ResetForTest() {
    // Also drops installed clock sources and the real-time zero, which the next BeginFrame sets
    // anew.
    State() = Clocks{};
}

} // namespace engine
