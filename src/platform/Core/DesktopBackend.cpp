/*
 * Stands in for the native layer by logging each call and handing back the caller's fallback. One
 * void call is given an effect: the event sent through the analytics class goes from CallVoid to
 * AppendEvent, which turns its first two arguments into a JSON line and adds it to a size-limited
 * file. Trouble with that file is logged and does not reach the caller.
 */
#include "platform/Core/DesktopBackend.h"

#include "Core/Share/Log/Logger.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace bb {
namespace {

// A missing argument, one of another type and a null text all become JSON null, so callers need
// not tell these cases apart.
nlohmann::ordered_json TextOrNull(const NativeArg* arg) {
    const auto* text = arg != nullptr ? std::get_if<NullableString>(arg) : nullptr;
    if (text == nullptr || !text->has_value()) {
        return nullptr;
    }
    return **text;
}

nlohmann::ordered_json ParamsValue(const NativeArg* arg) {
    nlohmann::ordered_json text = TextOrNull(arg);
    if (!text.is_string()) {
        return text;
    }
    // With exceptions turned off, a text that does not parse comes back as a discarded value, and
    // the original string is kept. Any valid JSON counts, not just objects: the text "12" becomes
    // the number 12.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.get<std::string>(), nullptr, false);
    return parsed.is_discarded() ? text : parsed;
}

} // namespace

// The file path is built from the member dataDirectory_, since the parameter has already been
// moved from. This relies on dataDirectory_ being declared before analytics_, as members are
// initialized in declaration order.
DesktopBackend::DesktopBackend(std::filesystem::path dataDirectory, std::string analyticsClass,
                               std::uintmax_t analyticsLimit)
    : dataDirectory_(std::move(dataDirectory)), analyticsClass_(std::move(analyticsClass)),
      analytics_(dataDirectory_ / std::string(kAnalyticsFileName), analyticsLimit) {}

std::unique_ptr<NativeBackend::Class> DesktopBackend::OpenClass(const std::string& name) {
    return std::make_unique<Class>(name);
}

void DesktopBackend::CallVoid(const Class& cls, std::string_view method, std::span<const NativeArg> args) {
    LogCall(cls, method);
    if (cls.Name() == analyticsClass_ && method == "sendEvent") {
        AppendEvent(args);
    }
}

NullableString DesktopBackend::CallString(const Class& cls, std::string_view method, std::span<const NativeArg>,
                                          const NullableString& fallback) {
    LogCall(cls, method);
    return fallback;
}

int32_t DesktopBackend::CallInt(const Class& cls, std::string_view method, std::span<const NativeArg>,
                                int32_t fallback) {
    LogCall(cls, method);
    return fallback;
}

int64_t DesktopBackend::CallLong(const Class& cls, std::string_view method, std::span<const NativeArg>,
                                 int64_t fallback) {
    LogCall(cls, method);
    return fallback;
}

bool DesktopBackend::CallBool(const Class& cls, std::string_view method, std::span<const NativeArg>, bool fallback) {
    LogCall(cls, method);
    return fallback;
}

std::optional<NativeBytes> DesktopBackend::CallBytes(const Class& cls, std::string_view method,
                                                     std::span<const NativeArg>,
                                                     const std::optional<NativeBytes>& fallback) {
    LogCall(cls, method);
    return fallback;
}

void DesktopBackend::AppendEvent(std::span<const NativeArg> args) {
    nlohmann::ordered_json line;
    // The argument list may be shorter than two; a missing one is passed as a null pointer and
    // written as null.
    line["name"] = TextOrNull(args.size() > 0 ? &args[0] : nullptr);
    line["params"] = ParamsValue(args.size() > 1 ? &args[1] : nullptr);
    // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so
    // one event is one line. The replace handler puts a substitute character for invalid UTF-8,
    // where the default would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";

    std::error_code ec;
    // The error_code overload does not throw on a file system error. Its result is not looked at;
    // what gets logged is the outcome of Append.
    std::filesystem::create_directories(dataDirectory_, ec);
    std::string error;
    if (!analytics_.Append(text, error)) {
        Logger::LogError("analytics: " + error);
    }
}

} // namespace bb
