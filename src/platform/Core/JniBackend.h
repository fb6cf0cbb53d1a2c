#pragma once

#include "platform/Core/NativeBackend.h"

#include <jni.h>

namespace bb {

// The native layer through JNI, on a device (and in the bridge's JVM test).
//
//  - A class handle is a global reference; classes are found with FindClass
//    by their '/'-separated names, from the thread that calls.
//  - Every call runs in its own local reference frame, so the references it
//    makes (texts, arrays, an exception) are released when it returns; the
//    game loop never returns to Java, where they would otherwise pile up.
//  - After every JNI step that can throw, a pending Java exception is
//    cleared and written to the error log with the class and method, and the
//    call answers its fallback. A missing method counts the same.
//  - Texts cross as UTF-16 (never as modified UTF-8); a null text is nullopt
//    both ways.
//
// The Java VM is created by the host (or the test); nothing here links
// against libjvm.
class JniBackend : public NativeBackend {
public:
    explicit JniBackend(JavaVM* vm);

    // Null when FindClass fails; its exception is cleared.
    std::unique_ptr<Class> OpenClass(const std::string& name) override;
    void CallVoid(const Class& cls, std::string_view method, std::span<const NativeArg> args) override;
    NullableString CallString(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                              const NullableString& fallback) override;
    int32_t CallInt(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                    int32_t fallback) override;
    int64_t CallLong(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                     int64_t fallback) override;
    bool CallBool(const Class& cls, std::string_view method, std::span<const NativeArg> args, bool fallback) override;
    std::optional<NativeBytes> CallBytes(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                                         const std::optional<NativeBytes>& fallback) override;

private:
    // The native result kind: 'V' void, 'S' String, 'I' int, 'J' long,
    // 'Z' boolean, 'B' byte[].
    template <class T, class Convert>
    T Invoke(const Class& cls, std::string_view method, std::span<const NativeArg> args, char result, T fallback,
             Convert convert);
    JNIEnv* Env() const;

    JavaVM* vm_;
};

} // namespace bb
