#pragma once

#include <cstdint>
#include <functional>

namespace bb {

// Device tuning: the target frame rate chosen from the device's memory, and
// a smaller screen resolution.
class PhoneTools {
public:
    // Megabytes as the platform reports them.
    struct MemoryQuery {
        std::function<int32_t()> graphicsMemoryMB;
        std::function<int32_t()> systemMemoryMB;
    };

    // Fixed figures instead of the device's (tests); an empty query goes
    // back to the device.
    static void SetMemoryQuery(MemoryQuery query);

    // 30 on a small device (at most 1024 MB of graphics memory and less than
    // 3800 MB of system memory), else 60.
    int32_t PhoneSetting() const;

    // What the GL driver of the game's window reports. A driver that tells
    // nothing, or no window at all (headless), gives 0: graphics memory that
    // cannot be known counts as small, so only the system memory decides.
    int32_t GetGraphicsMemorySize() const;
    // The operating system's figure for the physical memory.
    int32_t GetSystemMemorySize() const;

    // 80 % of the window's current width and height (each cut to a whole
    // number), full screen; without a window nothing changes (logged).
    void SetupResolution() const;
};

} // namespace bb
