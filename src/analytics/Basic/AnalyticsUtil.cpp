/*
 * Builds the JSON parameters of an analytics event and passes them to a bound sender. The getters
 * and the sender sit in one shared set of bindings, reached by reference so that callers assign
 * them directly. The sender must be bound before the first event, while unset getters fall back to
 * defaults.
 */
#include "analytics/Basic/AnalyticsUtil.h"

#include "Core/Share/Log/Logger.h"
#include "Engine/Core/Time.h"
#include "analytics/Basic/FireBaseParamsName.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace bb {
namespace {

// The shortest text that reads back as the same float, with a '.' whatever
// the locale.
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

struct Bindings {
    AnalyticsUtil::InfoGetter info;
    AnalyticsUtil::TimeGetter time;
    AnalyticsUtil::Sender sender;
};

Bindings& Current() {
    // Never deleted, so the bindings stay usable while other statics are destroyed at exit.
    static auto* bindings = new Bindings();
    return *bindings;
}

} // namespace

AnalyticsUtil::InfoGetter& AnalyticsUtil::BasicInfoGetter() {
    return Current().info;
}
AnalyticsUtil::TimeGetter& AnalyticsUtil::ServerTimeGetter() {
    return Current().time;
}
AnalyticsUtil::Sender& AnalyticsUtil::EventSender() {
    return Current().sender;
}

void AnalyticsUtil::ResetForTest() {
    // Assigns into the same object, so references handed out earlier stay valid.
    Current() = Bindings();
}

void AnalyticsUtil::SendEventBasicInfo(const std::string& eventName, const NullableString& str) {
    const NullableString info = BasicInfoGetter() ? BasicInfoGetter()() : std::nullopt;
    SendEvent(eventName, str, info);
}

void AnalyticsUtil::SendEvent(const std::string& eventName, const NullableString& ext, const NullableString& info) {
    if (!EventSender()) {
        Logger::LogError("EventSender is null, please set it first!");
        return;
    }
    EventSender()(eventName, BuildParams(ext, info));
}

std::string AnalyticsUtil::BuildParams(const NullableString& ext, const NullableString& info) {
    // The ordered variant keeps insertion order; the plain json type would sort the members by
    // name.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params[FireBaseParamsName::PARAMS_INFO] = info.value_or("");
    params[FireBaseParamsName::LOCAL_TIME] = ServerTimeGetter() ? std::to_string(ServerTimeGetter()()) : "0";
    params[FireBaseParamsName::APP_RUNTIME] = FloatText(static_cast<float>(engine::Time::RealTimeSinceStart()));
    if (ext && !ext->empty()) {
        params[FireBaseParamsName::PARAMS_EXT] = *ext;
    }
    // The default handler would throw on invalid UTF-8 instead of replacing it.
    return params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace bb
