#pragma once

#include "Core/Share/Tools/Singleton.h"

#include <cstdint>

namespace bb {

// The logic clock, in whole milliseconds. It advances by a fixed step (33 ms)
// once per engine fixed step, whatever the step's real length; battle timing,
// cached searches and delayed callbacks read it, never the wall clock.
class LogicTimeMgr : public Singleton<LogicTimeMgr> {
public:
    // Sets the clock and its step and puts Tick into the driver's TimeTick slot.
    void Init(int32_t currentTime, int32_t frameMillInterval);
    void Tick();
    // Empties the TimeTick slot and sets the clock back to 0.
    void Release();

    int32_t CurrentMillTime() const { return currentMillTime; }
    float CurrentSecondTime() const { return static_cast<float>(currentMillTime) / 1000.0f; }

    int32_t currentMillTime = 0;
    int32_t frameMillInterval = 0;
};

// Reads the logic clock.
class LogicTimeHelper {
public:
    static int32_t GetTimeNowMillis();
    static float GetTimeNowSeconds();
};

} // namespace bb
