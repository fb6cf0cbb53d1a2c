/*
 * Keeps the process-wide bridge, the host's Java VM and the build number in function-local
 * statics, so each is made on first use whatever the order of static initialisation. The first
 * API() call picks the backend from the VM held at that moment and builds the bridge over it.
 * Later calls return the same object until a test reset replaces or empties the slot.
 */
#include "platform/Core/PlatformAPI.h"

#include "Engine/Core/DataDirectory.h"
#include "platform/Core/AndroidAPI.h"
#include "platform/Core/DesktopBackend.h"

#include <utility>
#if BB_HAVE_JNI
#include "platform/Core/JniBackend.h"
#endif

namespace bb {
namespace {

// Never destroyed, so the bridge outlives every static user.
std::unique_ptr<AndroidAPI>& Slot() {
    static auto* slot = new std::unique_ptr<AndroidAPI>();
    return *slot;
}

JavaVM_*& HostJavaVM() {
    static JavaVM_* vm = nullptr;
    return vm;
}

std::string& BuildNoText() {
    static auto* text = new std::string();
    return *text;
}

std::unique_ptr<NativeBackend> MakeBackend(const PlatformInfo& info) {
#if BB_HAVE_JNI
    if (HostJavaVM() != nullptr) {
        return std::make_unique<JniBackend>(HostJavaVM());
    }
#endif
    return std::make_unique<DesktopBackend>(
        engine::DataDirectory::Path(),
        AndroidAPI::GetJavaClassName(info.applicationIdentifier, "analytics.FirebaseAnalyticsHelper"));
}

} // namespace

IPlatformAPI& PlatformAPI::API() {
    auto& slot = Slot();
    if (!slot) {
        PlatformInfo info = PlatformInfo::Current();
        // Has to come before the next line, which moves info away.
        auto backend = MakeBackend(info);
        slot = std::make_unique<AndroidAPI>(std::move(backend), std::move(info));
    }
    return *slot;
}

const std::string& PlatformAPI::BuildNo() {
    return BuildNoText();
}

void PlatformAPI::SetBuildNo(std::string buildNo) {
    BuildNoText() = std::move(buildNo);
}

void PlatformAPI::UseJavaVM(JavaVM_* vm) {
    HostJavaVM() = vm;
}

void PlatformAPI::ResetForTest(std::unique_ptr<NativeBackend> backend, PlatformInfo info) {
    Slot() = std::make_unique<AndroidAPI>(std::move(backend), std::move(info));
}

void PlatformAPI::ResetForTest() {
    // Destroys the bridge, so references from earlier API() calls must not be used afterwards.
    Slot().reset();
}

} // namespace bb
