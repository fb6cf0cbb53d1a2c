#pragma once

#include "platform/Core/IPlatformAPI.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bb {

using NativeBytes = std::vector<uint8_t>;
// One argument of a native call: a text (or null), a 32-bit integer or bytes.
using NativeArg = std::variant<NullableString, int32_t, NativeBytes>;

// How AndroidAPI reaches the native layer: open a class by its fully
// qualified dotted name, then call its static methods. The native signature
// follows from the kinds of the arguments and of the result (a text is
// java.lang.String, an integer int, bytes byte[]; the results void, String,
// int, long, boolean, byte[]).
//
// A call that cannot be made or fails on the native side answers the fallback
// the caller passes: no failure ever reaches the game.
class NativeBackend {
public:
    // An opened native class, owned by whoever opened it.
    class Class {
    public:
        explicit Class(std::string name) : name_(std::move(name)) {}
        virtual ~Class() = default;
        Class(const Class&) = delete;
        Class& operator=(const Class&) = delete;

        const std::string& Name() const { return name_; }

    private:
        std::string name_;
    };

    virtual ~NativeBackend() = default;

    // Null when the class cannot be opened.
    virtual std::unique_ptr<Class> OpenClass(const std::string& name) = 0;

    virtual void CallVoid(const Class& cls, std::string_view method, std::span<const NativeArg> args) = 0;
    virtual NullableString CallString(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                                      const NullableString& fallback) = 0;
    virtual int32_t CallInt(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                            int32_t fallback) = 0;
    virtual int64_t CallLong(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                             int64_t fallback) = 0;
    virtual bool CallBool(const Class& cls, std::string_view method, std::span<const NativeArg> args,
                          bool fallback) = 0;
    // Null (nullopt) stands for the native side's null array.
    virtual std::optional<NativeBytes> CallBytes(const Class& cls, std::string_view method,
                                                 std::span<const NativeArg> args,
                                                 const std::optional<NativeBytes>& fallback) = 0;

    // When on, every call is written to the ordinary log (class, method).
    void SetDebugLogging(bool on) { debugLogging_ = on; }
    bool DebugLogging() const { return debugLogging_; }

protected:
    void LogCall(const Class& cls, std::string_view method) const;

private:
    bool debugLogging_ = false;
};

} // namespace bb
