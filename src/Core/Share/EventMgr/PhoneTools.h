#pragma once

#include <cstdint>
#include <functional>

namespace bb {

// Device tuning: the target frame rate chosen from the device's memory.
class PhoneTools {
public:
    // Megabytes as the platform reports them.
    struct MemoryQuery {
        std::function<int32_t()> graphicsMemoryMB;
        std::function<int32_t()> systemMemoryMB;
    };

    // Where the memory figures come from, for every PhoneTools. The engine
    // installs its device queries at start-up; tests install fixed figures.
    static void SetMemoryQuery(MemoryQuery query);

    // 30 on a small device (at most 1024 MB of graphics memory and less than
    // 3800 MB of system memory), else 60.
    int32_t PhoneSetting() const;

    int32_t GetGraphicsMemorySize() const;
    int32_t GetSystemMemorySize() const;
};

} // namespace bb
