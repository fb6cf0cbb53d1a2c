/*
 * Forwards platform operations to static methods of the app's Java classes through a native
 * backend. Initialize opens the class handles, and until then every handle is empty. Call and
 * CallString carry the handle check for most operations; those that return a number, a flag or
 * bytes check the handle themselves. An operation whose class is closed therefore does nothing or
 * answers its default, without reaching the backend.
 */
#include "platform/Core/AndroidAPI.h"

#include "Core/Share/Log/Logger.h"
#include "platform/Core/Base64.h"
#include "platform/Core/PlatformAPI.h"
#include "platform/Core/Utf16.h"

#include <array>
#include <utility>

namespace bb {

// Takes ownership of the backend, which must not be null: Initialize uses it without a check.
AndroidAPI::AndroidAPI(std::unique_ptr<NativeBackend> backend, PlatformInfo info)
    : backend_(std::move(backend)), info_(std::move(info)) {}

std::string AndroidAPI::GetJavaClassName(std::string_view className) const {
    return GetJavaClassName(info_.applicationIdentifier, className);
}

std::string AndroidAPI::GetJavaClassName(std::string_view applicationIdentifier, std::string_view className) {
    return std::string(applicationIdentifier) + "." + std::string(className);
}

void AndroidAPI::Initialize() {
    backend_->SetDebugLogging(false);
    // Pairs the address of each handle member with its class suffix, so the loop fills the members
    // directly. The order matters, since a failure leaves the later ones closed.
    const std::array<std::pair<std::unique_ptr<NativeBackend::Class>*, std::string_view>, 6> handles{{
        {&activityClass, "PlayerHostActivity"},
        {&androidUtility, "util.Utility"},
        {&bridgeClass, "hostInterface.HostBridge"},
        {&analyticsHelperClass, "analytics.AnalyticsHelper"},
        {&notificationUtil, "notification.NotificationUtil"},
        {&firebaseAnalyticsHelperClass, "analytics.FirebaseAnalyticsHelper"},
    }};
    for (const auto& [handle, suffix] : handles) {
        // A repeated call ends at the first handle already open. If the first class failed to
        // open, the next call tries again from the start; if a later one failed, the call returns
        // at the first handle and the rest stay closed.
        if (*handle) {
            return; // opened before: the handles never change
        }
        *handle = backend_->OpenClass(GetJavaClassName(suffix));
        if (!*handle) {
            Logger::Log("API initialize failed!");
            return;
        }
    }
}

// An empty handle makes this a silent no-op. The span only views the caller's argument list, which
// lives until the call returns.
void AndroidAPI::Call(const std::unique_ptr<NativeBackend::Class>& cls, std::string_view method,
                      std::initializer_list<NativeArg> args) {
    if (cls) {
        backend_->CallVoid(*cls, method, std::span<const NativeArg>(args.begin(), args.size()));
    }
}

// The fallback serves twice: it is the answer for a closed class, and it is handed to the backend
// for its own use.
NullableString AndroidAPI::CallString(const std::unique_ptr<NativeBackend::Class>& cls, std::string_view method,
                                      const NullableString& fallback) {
    return cls ? backend_->CallString(*cls, method, {}, fallback) : fallback;
}

NullableString AndroidAPI::GetHttpHeader() {
    return CallString(androidUtility, "getHttpHeader", std::nullopt);
}

NullableString AndroidAPI::GetHttpPowerByHeader() {
    return CallString(androidUtility, "getHttpPowerByHeader", std::nullopt);
}

NullableString AndroidAPI::GetSocketHeader() {
    return CallString(androidUtility, "getSocketHeader", std::nullopt);
}

NullableString AndroidAPI::GetDeviceId() {
    return CallString(androidUtility, "getDeviceId", std::nullopt);
}

NullableString AndroidAPI::GetAppId() {
    // The default here is the text "0", where the other identifiers default to null.
    return CallString(androidUtility, "getAppId", "0");
}

int64_t AndroidAPI::GetInstallTime() {
    const int64_t millis = androidUtility ? backend_->CallLong(*androidUtility, "getInstallTime", {}, 0) : 0;
    // Whole seconds, with the remainder dropped: 1999 ms gives 1. The default of 0 stays 0.
    return millis / 1000;
}

std::string AndroidAPI::GetVersionName() {
    // Failing that, the version the platform reports.
    const NullableString name = CallString(activityClass, "getVersionName", info_.appVersion);
    // The name "1.2" with build "34" gives "1.2-34". A null name leaves the dash and the build
    // number, so the result is never null.
    return name.value_or("") + "-" + PlatformAPI::BuildNo();
}

int32_t AndroidAPI::GetVersionCode() {
    return androidUtility ? backend_->CallInt(*androidUtility, "getVersionCode", {}, 0) : 0;
}

void AndroidAPI::PerformHapticFeedback() {
    Call(activityClass, "performHapticFeedback");
}

void AndroidAPI::ContactUs() {
    // Depends on the bridge class alone, so it works only if the two classes before it opened as
    // well.
    Call(bridgeClass, "sendFeedback");
}

void AndroidAPI::RateUs() {
    Call(activityClass, "rateUs");
}

bool AndroidAPI::IsAppInstalled(const NullableString& appStoreId) {
    const NativeArg args[] = {appStoreId};
    // The handle is tested first because the right side dereferences it; a closed class answers
    // false.
    return androidUtility && backend_->CallBool(*androidUtility, "isAppInstalled", args, false);
}

bool AndroidAPI::OpenInMarket(const NullableString& appStoreId) {
    const NativeArg args[] = {appStoreId};
    return androidUtility && backend_->CallBool(*androidUtility, "openInMarket", args, false);
}

void AndroidAPI::PrintLog(const NullableString& msg) {
    // Goes to the native method, not to the Logger used elsewhere in this class.
    Call(activityClass, "logMsg", {msg});
}

void AndroidAPI::Vibrate(int32_t vibrateTime) {
    Call(activityClass, "vibrate", {vibrateTime});
}

void AndroidAPI::FollowSocialPlatform(const NullableString& url) {
    Call(activityClass, "followSocialPlatform", {url});
}

void AndroidAPI::SetLanguage(const NullableString& language) {
    Call(activityClass, "setLanguage", {language});
}

void AndroidAPI::CopyToClipboard(const NullableString& input) {
    Call(androidUtility, "copyToClipboard", {input});
}

void AndroidAPI::ReportEvent(const NullableString& category, const NullableString& action,
                             const NullableString& label) {
    Call(analyticsHelperClass, "sendEvents", {category, action, label});
}

void AndroidAPI::ReportRealTimeEvent(const NullableString& category, const NullableString& action,
                                     const NullableString& label) {
    Call(analyticsHelperClass, "sendRealTimeEvents", {category, action, label});
}

void AndroidAPI::ReportBasicAnalytics(const NullableString& type) {
    Call(analyticsHelperClass, "sendBasicEvents", {type});
}

void AndroidAPI::ReportEventByFireBase(const NullableString& eventName, const NullableString& paramsJson) {
    // This class is opened last, so a failure at any earlier one silences these events too.
    Call(firebaseAnalyticsHelperClass, "sendEvent", {eventName, paramsJson});
}

void AndroidAPI::RecordFbAppEvent(const NullableString& name) {
    Call(activityClass, "logEvent", {name});
}

void AndroidAPI::RecordFbAppEvent(const NullableString& name, const NullableString& valueToSumString,
                                  const NullableString& paramsString) {
    // Shares the native name logEvent with the overload above; the number of arguments tells the
    // two Java signatures apart.
    Call(activityClass, "logEvent", {name, valueToSumString, paramsString});
}

void AndroidAPI::RecordPurchaseSuccess(const NullableString& valueToSumString, const NullableString& paramsString) {
    Call(activityClass, "purchaseSuccess", {valueToSumString, paramsString});
}

void AndroidAPI::SaveUserId(const NullableString& userId) {
    // The platform flag is checked besides the handle, so elsewhere nothing is sent even with the
    // class open.
    if (info_.isAndroid) {
        Call(activityClass, "saveUserId", {userId});
    }
}

void AndroidAPI::SaveUserInfo(const NullableString& userId, const NullableString& token) {
    if (info_.isAndroid) {
        Call(activityClass, "saveUserInfo", {userId, token});
    }
}

void AndroidAPI::HidePlatformSplash() {
    Call(activityClass, "hideAndroidSplash");
}

void AndroidAPI::RestartShowSplash() {
    Call(activityClass, "restartShowSplash");
}

void AndroidAPI::EndPreLoadingAnim() {
    Call(activityClass, "endPreLoadingAnim");
}

bool AndroidAPI::GetNotifyPermissionState() {
    // Only the value 1 counts as granted. The default 0 and any other number read as not granted.
    return notificationUtil && backend_->CallInt(*notificationUtil, "getNotifyPermissionState", {}, 0) == 1;
}

void AndroidAPI::CheckPermissionNotify() {
    Call(notificationUtil, "checkPermissionToNotify");
}

void AndroidAPI::UploadOfflineNotifyToken() {
    Call(notificationUtil, "uploadOfflineNotifyToken");
}

NullableString AndroidAPI::GetOfflineNotifyToken() {
    return CallString(notificationUtil, "getOfflineNotifyToken", std::nullopt);
}

NullableString AndroidAPI::GetNotifyData() {
    return CallString(notificationUtil, "getOfflineNotifyData", std::nullopt);
}

void AndroidAPI::ClearNotifyData() {
    Call(notificationUtil, "clearNotifyData");
}

// Deliberately empty on this bridge: the call is accepted and no native method runs.
void AndroidAPI::LoginGameCenter() {}

// Shared tail of the eud and eudd functions: passes the bytes to the named method of the activity
// class and turns the returned bytes into text. Null means that the class is closed or that the
// backend gave no result.
NullableString AndroidAPI::EudBytes(const NativeBytes& bytes, std::string_view method) {
    if (!activityClass) {
        return std::nullopt;
    }
    const NativeArg args[] = {bytes};
    const std::optional<NativeBytes> result = backend_->CallBytes(*activityClass, method, args, std::nullopt);
    if (!result) {
        return std::nullopt;
    }
    // Read as UTF-8: what is not UTF-8 becomes U+FFFD.
    return Utf16ToUtf8(Utf8ToUtf16(std::string(result->begin(), result->end())));
}

NullableString AndroidAPI::eud(const NullableString& str) {
    // Checked before decoding, so a closed class or a null text returns null without an error in
    // the log.
    if (!activityClass || !str) {
        return std::nullopt;
    }
    const std::optional<NativeBytes> bytes = Base64::Decode(*str);
    if (!bytes) {
        Logger::LogError("eud: the text is not Base64");
        return std::nullopt;
    }
    return EudBytes(*bytes, "EUD");
}

NullableString AndroidAPI::eud(const NativeBytes& bytes) {
    // Takes the bytes as they are, with no Base64 step; EudBytes does the handle check.
    return EudBytes(bytes, "EUD");
}

NullableString AndroidAPI::eudd(const NullableString& str) {
    if (!str) {
        return std::nullopt;
    }
    // Unlike the text form of eud, the characters of the text are passed on as raw bytes, not
    // decoded from Base64, and they go to a different native method.
    return EudBytes(NativeBytes(str->begin(), str->end()), "EUDD");
}

} // namespace bb
