#pragma once

#include <string>

namespace bb {

// What the bridge needs to know about the running app: the application
// identifier (the package of its native classes), the app version that the
// platform reports, and whether it runs on Android.
struct PlatformInfo {
    std::string applicationIdentifier;
    std::string appVersion;
    bool isAndroid = false;

    // This build's values.
    static PlatformInfo Current();
};

} // namespace bb
