/*
 * Derives a frame rate from two memory figures and asks the engine for a smaller resolution. Each
 * figure comes from the stored query if that function is set, otherwise from the device.
 */
#include "Core/Share/EventMgr/PhoneTools.h"

#include "Core/Share/Tools/Truncate.h"
#include "Engine/Core/Device.h"

#include <unistd.h>

namespace bb {
namespace {

int32_t SystemMemoryFromOs() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // An unknown figure gives 0, which PhoneSetting treats as little memory.
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Multiplied in 64 bits: 1048576 pages of 4096 bytes are 4294967296 bytes, too many for 32
    // bits, and give 4096.
    return static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

PhoneTools::MemoryQuery& Query() {
    static PhoneTools::MemoryQuery query;
    return query;
}

} // namespace

void PhoneTools::SetMemoryQuery(MemoryQuery query) {
    Query() = std::move(query);
}

int32_t PhoneTools::PhoneSetting() const {
    // With 1024 MB of graphics memory, 3799 gives 30 and 3800 gives 60.
    return GetGraphicsMemorySize() <= 1024 && GetSystemMemorySize() < 3800 ? 30 : 60;
}

int32_t PhoneTools::GetGraphicsMemorySize() const {
    return Query().graphicsMemoryMB ? Query().graphicsMemoryMB() : engine::Device::GraphicsMemoryMB().value_or(0);
}

int32_t PhoneTools::GetSystemMemorySize() const {
    return Query().systemMemoryMB ? Query().systemMemoryMB() : SystemMemoryFromOs();
}

// Without a window there is no current size, and the request says so.
void PhoneTools::SetupResolution() const {
    constexpr float kShare = 0.8f;
    const glm::ivec2 current = engine::Device::Resolution().value_or(glm::ivec2(0));
    engine::Device::SetResolution(
        {TruncToInt(static_cast<float>(current.x) * kShare), TruncToInt(static_cast<float>(current.y) * kShare)}, true);
}

} // namespace bb
