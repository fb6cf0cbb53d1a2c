#pragma once

#include "platform/Core/IPlatformAPI.h"
#include "platform/Core/NativeBackend.h"
#include "platform/Core/PlatformInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace bb {

// The bridge over the app's native classes: each operation calls one static
// method of one of six classes, or answers its default when that class could
// not be opened (or the call failed). The classes are
// "<application identifier>.<suffix>":
//
//     activityClass                 PlayerHostActivity
//     androidUtility                util.Utility
//     bridgeClass                   hostInterface.HostBridge
//     analyticsHelperClass          analytics.AnalyticsHelper
//     notificationUtil              notification.NotificationUtil
//     firebaseAnalyticsHelperClass  analytics.FirebaseAnalyticsHelper
//
// Native signatures (JNI):
//     ()Ljava/lang/String;   getHttpHeader getHttpPowerByHeader getSocketHeader getDeviceId getAppId
//                            getVersionName getOfflineNotifyToken getOfflineNotifyData
//     ()J                    getInstallTime (milliseconds)
//     ()I                    getVersionCode getNotifyPermissionState
//     ()V                    performHapticFeedback sendFeedback rateUs hideAndroidSplash restartShowSplash
//                            endPreLoadingAnim checkPermissionToNotify uploadOfflineNotifyToken clearNotifyData
//     (Ljava/lang/String;)Z  isAppInstalled openInMarket
//     (Ljava/lang/String;)V  logMsg followSocialPlatform setLanguage copyToClipboard saveUserId
//                            sendBasicEvents logEvent
//     (Ljava/lang/String;Ljava/lang/String;)V                   sendEvent saveUserInfo purchaseSuccess
//     (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V sendEvents sendRealTimeEvents logEvent
//     (I)V                   vibrate
//     ([B)[B                 EUD EUDD
class AndroidAPI : public IPlatformAPI {
public:
    AndroidAPI(std::unique_ptr<NativeBackend> backend, PlatformInfo info);

    // Opens the six classes in the order above. The first that cannot be
    // opened writes "API initialize failed!" to the ordinary log and ends the
    // opening: it and the ones after it stay closed.
    void Initialize() override;
    NullableString GetHttpHeader() override;
    NullableString GetHttpPowerByHeader() override;
    NullableString GetSocketHeader() override;
    NullableString GetDeviceId() override;
    NullableString GetAppId() override;
    int64_t GetInstallTime() override;
    std::string GetVersionName() override;
    int32_t GetVersionCode() override;
    void PerformHapticFeedback() override;
    void ContactUs() override;
    void RateUs() override;
    bool IsAppInstalled(const NullableString& appStoreId) override;
    bool OpenInMarket(const NullableString& appStoreId) override;
    void PrintLog(const NullableString& msg) override;
    void Vibrate(int32_t vibrateTime) override;
    void FollowSocialPlatform(const NullableString& url) override;
    void SetLanguage(const NullableString& language) override;
    void CopyToClipboard(const NullableString& input) override;
    void ReportEvent(const NullableString& category, const NullableString& action,
                     const NullableString& label) override;
    void ReportRealTimeEvent(const NullableString& category, const NullableString& action,
                             const NullableString& label) override;
    void ReportBasicAnalytics(const NullableString& type) override;
    void ReportEventByFireBase(const NullableString& eventName, const NullableString& paramsJson) override;
    void RecordFbAppEvent(const NullableString& name) override;
    void RecordFbAppEvent(const NullableString& name, const NullableString& valueToSumString,
                          const NullableString& paramsString) override;
    void RecordPurchaseSuccess(const NullableString& valueToSumString, const NullableString& paramsString) override;
    void SaveUserId(const NullableString& userId) override;
    void SaveUserInfo(const NullableString& userId, const NullableString& token) override;
    void HidePlatformSplash() override;
    void RestartShowSplash() override;
    void EndPreLoadingAnim() override;
    bool GetNotifyPermissionState() override;
    void CheckPermissionNotify() override;
    void UploadOfflineNotifyToken() override;
    NullableString GetOfflineNotifyToken() override;
    NullableString GetNotifyData() override;
    void ClearNotifyData() override;
    void LoginGameCenter() override;

    // Outside the interface; nothing calls them. Each answers null without
    // the activity class, and also for a text that is not Base64.
    NullableString eud(const NullableString& str);
    NullableString eud(const NativeBytes& bytes);
    NullableString eudd(const NullableString& str);

    // "<application identifier>.<className>".
    std::string GetJavaClassName(std::string_view className) const;
    static std::string GetJavaClassName(std::string_view applicationIdentifier, std::string_view className);

private:
    void Call(const std::unique_ptr<NativeBackend::Class>& cls, std::string_view method,
              std::initializer_list<NativeArg> args = {});
    NullableString CallString(const std::unique_ptr<NativeBackend::Class>& cls, std::string_view method,
                              const NullableString& fallback);
    NullableString EudBytes(const NativeBytes& bytes, std::string_view method);

    std::unique_ptr<NativeBackend> backend_;
    PlatformInfo info_;

    std::unique_ptr<NativeBackend::Class> activityClass;
    std::unique_ptr<NativeBackend::Class> androidUtility;
    std::unique_ptr<NativeBackend::Class> bridgeClass;
    std::unique_ptr<NativeBackend::Class> analyticsHelperClass;
    std::unique_ptr<NativeBackend::Class> notificationUtil;
    std::unique_ptr<NativeBackend::Class> firebaseAnalyticsHelperClass;
};

} // namespace bb
