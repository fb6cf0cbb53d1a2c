#pragma once

#include <cstdint>

namespace bb {

// A frame-time record of the game's own, advanced by Update.
class CustomTime {
public:
    static inline float time = 0;
    static inline float deltaTime = 0;
    static inline float fixedTime = 0;
    static inline float unscaledTime = 0;
    static inline float fixedUnscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedUnscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline int32_t frameCount = 0;
    static inline float captureDeltaTime = 0;
    static inline bool inFixedTimeStep = false;

    // 1 / captureDeltaTime, truncated.
    static int32_t captureFramerate();
    // Stores 1 / n, or 0 for n = 0.
    static void setCaptureFramerate(int32_t n);
    static void SetInFixedTimeStep(bool value) { inFixedTimeStep = value; }

    // One step of the given length.
    static void Update(float fixedDeltaTime);
};

// Three times of a trigger: now, its interval and its total.
struct TriggerTime {
    float CurrentTime = 0;
    float IntervalTime = 0;
    float TotalTime = 0;

    TriggerTime() = default;
    TriggerTime(float currentTime, float intervalTime, float totalTime)
        : CurrentTime(currentTime), IntervalTime(intervalTime), TotalTime(totalTime) {}
};

// Runs one logic step.
class UpdateSystem {
public:
    static void Update();
};

} // namespace bb
