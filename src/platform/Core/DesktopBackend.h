#pragma once

#include "Engine/Core/BoundedFile.h"
#include "platform/Core/NativeBackend.h"

#include <filesystem>
#include <string>

namespace bb {

// The native layer on the desktop, where there is none: every class opens,
// and every call answers its fallback, with one exception. The analytics
// service is ours to choose here, so "sendEvent" of the analytics class
// appends the event as one JSON line to analytics.jsonl in the data
// directory, for a person to see what would be reported:
//
//     {"name":"Settlement","params":{"info":"","local_time":"1700000000000",...}}
//
// "params" is the parameter object itself when the text is JSON, else the
// text as a string. Past analyticsLimit bytes the older lines move to
// analytics.jsonl.1 (BoundedFile).
class DesktopBackend : public NativeBackend {
public:
    static constexpr std::string_view kAnalyticsFileName = "analytics.jsonl";

    // analyticsClass: the fully qualified name of the class whose "sendEvent"
    // is served.
    DesktopBackend(std::filesystem::path dataDirectory, std::string analyticsClass,
                   std::uintmax_t analyticsLimit = engine::BoundedFile::kDefaultLimit);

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

    const std::filesystem::path& AnalyticsFile() const { return analytics_.Path(); }

private:
    void AppendEvent(std::span<const NativeArg> args);

    std::filesystem::path dataDirectory_;
    std::string analyticsClass_;
    engine::BoundedFile analytics_;
};

} // namespace bb
