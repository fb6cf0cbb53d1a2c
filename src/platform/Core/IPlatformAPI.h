#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bb {

// A text that the native layer may leave out: nullopt stands for its null.
using NullableString = std::optional<std::string>;

// The bridge to the app's own native layer: splash screen, device id, user
// id, analytics events, and further services (ratings, store links,
// clipboard, haptics, notifications) that the game does not use. Every call
// is synchronous, on the main thread, and answers a plain default where the
// native layer cannot be reached, so the game runs unchanged without it.
//
// Operations in their fixed interface order. Where the native side takes an
// object (ReportEvent's action and label), the caller passes its text form.
class IPlatformAPI {
public:
    virtual ~IPlatformAPI() = default;

    virtual void Initialize() = 0;
    virtual NullableString GetHttpHeader() = 0;
    virtual NullableString GetHttpPowerByHeader() = 0;
    virtual NullableString GetSocketHeader() = 0;
    virtual NullableString GetDeviceId() = 0;
    virtual NullableString GetAppId() = 0;
    // Seconds since 1970.
    virtual int64_t GetInstallTime() = 0;
    virtual std::string GetVersionName() = 0;
    virtual int32_t GetVersionCode() = 0;
    virtual void PerformHapticFeedback() = 0;
    virtual void ContactUs() = 0;
    virtual void RateUs() = 0;
    virtual bool IsAppInstalled(const NullableString& appStoreId) = 0;
    virtual bool OpenInMarket(const NullableString& appStoreId) = 0;
    virtual void PrintLog(const NullableString& msg) = 0;
    virtual void Vibrate(int32_t vibrateTime) = 0;
    virtual void FollowSocialPlatform(const NullableString& url) = 0;
    virtual void SetLanguage(const NullableString& language) = 0;
    virtual void CopyToClipboard(const NullableString& input) = 0;
    virtual void ReportEvent(const NullableString& category, const NullableString& action,
                             const NullableString& label) = 0;
    virtual void ReportRealTimeEvent(const NullableString& category, const NullableString& action,
                                     const NullableString& label) = 0;
    virtual void ReportBasicAnalytics(const NullableString& type) = 0;
    virtual void ReportEventByFireBase(const NullableString& eventName, const NullableString& paramsJson) = 0;
    virtual void RecordFbAppEvent(const NullableString& name) = 0;
    virtual void RecordFbAppEvent(const NullableString& name, const NullableString& valueToSumString,
                                  const NullableString& paramsString) = 0;
    virtual void RecordPurchaseSuccess(const NullableString& valueToSumString, const NullableString& paramsString) = 0;
    virtual void SaveUserId(const NullableString& userId) = 0;
    virtual void SaveUserInfo(const NullableString& userId, const NullableString& token) = 0;
    virtual void HidePlatformSplash() = 0;
    virtual void RestartShowSplash() = 0;
    virtual void EndPreLoadingAnim() = 0;
    virtual bool GetNotifyPermissionState() = 0;
    virtual void CheckPermissionNotify() = 0;
    virtual void UploadOfflineNotifyToken() = 0;
    virtual NullableString GetOfflineNotifyToken() = 0;
    virtual NullableString GetNotifyData() = 0;
    virtual void ClearNotifyData() = 0;
    virtual void LoginGameCenter() = 0;
};

} // namespace bb
