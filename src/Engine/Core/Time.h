#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// The clocks. Frame time advances by each frame's (clamped) delta; inside a
// fixed step the frame delta reads as the fixed step. Real time shares the
// frame clock's zero (so it reads 0 until the first frame) and then follows
// the steady clock, also while frames are clamped or the game is paused.
// Real time and the wall clock come from sources that tests and the
// headless front end replace.
class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.033333335f;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    static float DeltaTime();
    // An exponential average of the recent frame deltas.
    static float SmoothDeltaTime();
    static double TimeSinceStart();
    static double RealTimeSinceStart();
    static int64_t UnixTimeMillis();
    static int64_t FrameCount();
    static bool InFixedStep();

    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Sources: seconds since start-up, and milliseconds since 1970 (UTC).
    static void SetRealClock(std::function<double()> secondsSinceStart);
    static void SetWallClock(std::function<int64_t()> unixMillis);

    // Used by the frame loop.
    static void BeginFrame(float delta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();

    static void ResetForTest();
};

} // namespace engine
