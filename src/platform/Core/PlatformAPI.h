#pragma once

#include "platform/Core/IPlatformAPI.h"
#include "platform/Core/NativeBackend.h"
#include "platform/Core/PlatformInfo.h"

#include <memory>
#include <string>

struct JavaVM_;

namespace bb {

// The holder of the one bridge. API() is an AndroidAPI, made on first use
// and never replaced: over the JNI backend when the host has handed its Java
// VM in with UseJavaVM before that (an Android build), else over the desktop
// backend, whose native layer answers every default and writes analytics
// events to analytics.jsonl in the data directory.
class PlatformAPI {
public:
    static IPlatformAPI& API();

    // Appended to the version name; "" until set.
    static const std::string& BuildNo();
    static void SetBuildNo(std::string buildNo);

    // For the Android host, before the first use of API(). Ignored in a build
    // without JNI.
    static void UseJavaVM(JavaVM_* vm);

    // Tests only: API() becomes a fresh AndroidAPI over backend, not yet
    // initialised.
    static void ResetForTest(std::unique_ptr<NativeBackend> backend, PlatformInfo info);
    // Tests only: the next API() is made afresh as in the game.
    static void ResetForTest();
};

} // namespace bb
