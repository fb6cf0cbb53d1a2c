#pragma once

#include "platform/Core/IPlatformAPI.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bb {

// Builds an analytics event's parameter text and hands it to the sender. It
// knows nothing of the game: FirebaseManager binds the three getters and the
// sender.
//
// The parameter text is one compact JSON object of strings with the members,
// in this order: "info", "local_time", "app_runtime" (the engine's real time
// since start-up, in seconds, as the shortest float text with a '.'), and
// "ext" only when the ext text is not empty. Every text is escaped as JSON;
// bytes that are not UTF-8 become U+FFFD.
class AnalyticsUtil {
public:
    using InfoGetter = std::function<NullableString()>;
    using TimeGetter = std::function<int64_t()>;
    using Sender = std::function<void(const std::string& eventName, const std::string& paramsJson)>;

    // The "info" value.
    static InfoGetter& BasicInfoGetter();
    // The "local_time" value, milliseconds since 1970; "0" when unset.
    static TimeGetter& ServerTimeGetter();
    // Delivers an event.
    static Sender& EventSender();

    // SendEvent(eventName, str, BasicInfoGetter()): str is the "ext" text.
    // An unset info getter counts as no info.
    static void SendEventBasicInfo(const std::string& eventName, const NullableString& str);
    // Without a sender: the error log line "EventSender is null, please set
    // it first!" and nothing is sent.
    static void SendEvent(const std::string& eventName, const NullableString& ext, const NullableString& info);

    // The parameter text SendEvent sends.
    static std::string BuildParams(const NullableString& ext, const NullableString& info);

    // Tests only: every getter and the sender back to their start.
    static void ResetForTest();
};

} // namespace bb
