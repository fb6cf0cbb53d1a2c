#include "Core/Share/EventMgr/PhoneTools.h"

#include <unistd.h>

namespace bb {
namespace {

int32_t SystemMemoryFromOs() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

PhoneTools::MemoryQuery& Query() {
    static PhoneTools::MemoryQuery query;
    return query;
}

} // namespace

void PhoneTools::SetMemoryQuery(MemoryQuery query) { Query() = std::move(query); }

int32_t PhoneTools::PhoneSetting() const {
    return GetGraphicsMemorySize() <= 1024 && GetSystemMemorySize() < 3800 ? 30 : 60;
}

// With no graphics query installed (no GPU context yet) the figure is 0.
int32_t PhoneTools::GetGraphicsMemorySize() const {
    return Query().graphicsMemoryMB ? Query().graphicsMemoryMB() : 0;
}

int32_t PhoneTools::GetSystemMemorySize() const {
    return Query().systemMemoryMB ? Query().systemMemoryMB() : SystemMemoryFromOs();
}

} // namespace bb
