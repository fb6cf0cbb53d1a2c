#pragma once

#include "platform/Core/IPlatformAPI.h"
#include "platform/Core/PlatformInfo.h"

#include <string>

namespace bb {

// An off-device bridge with fixed test values and no native layer at all.
// Nothing in the game constructs it (PlatformAPI::API is the AndroidAPI);
// it is kept for tools and tests that want plausible answers.
class DefaultAPI : public IPlatformAPI {
public:
    static constexpr int32_t DefaultVersion = 9999;
    // The preferences key of the generated test device id.
    static constexpr const char* deviceIdKey = "DeviceIdKey";

    DefaultAPI();
    explicit DefaultAPI(PlatformInfo info);

    // The test device id: when not set, the one stored under deviceIdKey in
    // the shared preferences store; when none is stored, a new one from
    // GenerateDeviceId, stored there.
    static const std::string& TestDeviceId();
    static std::string& DefaultTestDeviceId();
    // "-0000-0000-0000-000" and at least nine digits of a hash of the
    // device's hardware address.
    static std::string GenerateDeviceId();
    // The hardware address of the first network interface named "en0" or
    // having one, as upper-case hexadecimal digits; "" when there is none.
    static std::string GetMacAddress();
    // The digits of GenerateDeviceId for a given address text.
    static std::string DeviceIdDigits(const std::string& macAddress);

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

    // Outside the interface; nothing calls them.
    std::string GetPushToken();
    bool IsNotificationOn();
    bool IsLaunchFromNotification();
    bool IsFromPVPAtkNotification();
    int32_t GetUpdateState();
    void SetIsNotificationOn(bool isOn);
    void RequestNotification();
    void RecordOfflineRewardsStatus(int32_t remainCoins, int32_t maxCoins, int32_t nextFullTime);
    void RecordDailyTaskStatus(bool isTaskFinished, bool isHasTaskReward);
    void RecordChestStatus(bool isHasLockingChest, bool isChestCanOpen, int32_t nextOpenTime);
    void RecordMaxPassedLevel(int32_t level);
    void RecordPVPHistoryRecordLastShowTime(int32_t lastShowTime);
    void RecordUserToken(const NullableString& userToken);

private:
    std::string HttpHeaderJson(bool withUserId) const;

    PlatformInfo info_;
};

} // namespace bb
