/*
 * Supplies the build's identity at compile time; the Android flag follows the compiler's target
 * macro.
 */
#include "platform/Core/PlatformInfo.h"

namespace bb {

PlatformInfo PlatformInfo::Current() {
#if defined(__ANDROID__)
    constexpr bool android = true;
#else
    constexpr bool android = false;
#endif
    return PlatformInfo{BB_APPLICATION_ID, BB_APP_VERSION, android};
}

} // namespace bb
