/*
 * Answers the platform interface from constants, the log and a device id that is made once and
 * then kept. The id is looked for in a process-wide string, then in the preferences, and only then
 * built from a hash of a network interface's address, so the later steps run once at most while
 * the string stays filled. The header methods build JSON objects with it or with the constants;
 * the HTTP ones go through Base64, the socket one stays plain. Many of the remaining operations do
 * nothing or return a fixed value.
 */
#include "platform/Core/DefaultAPI.h"

#include "Core/Share/Log/Logger.h"
#include "Engine/Core/Device.h"
#include "Engine/Core/Preferences.h"
#include "platform/Core/Base64.h"
#include "platform/Core/PlatformAPI.h"
#include "platform/Core/Utf16.h"

#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <utility>

namespace bb {
namespace {

// The fixed values of the off-device headers.
constexpr int kServiceVersion = 1;
constexpr const char* kDeviceModel = "Pixel 6";
constexpr const char* kUserUid = "3f2b8c4e-9a1d-4e7b-b6c5-0d8e2f7a9b13";
constexpr const char* kChannel = "1";
constexpr const char* kAdvertisingId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
constexpr const char* kSimCode = "46001";
constexpr int kSystemVersion = 30;
constexpr const char* kAppId = "101";

// Folds a null text into an empty one, so that the log lines below can be joined without checking
// each part.
std::string Text(const NullableString& text) {
    return text.value_or("");
}

// The same hash a Java string gives, over the text's UTF-16 units, so the id
// is stable from run to run.
int32_t StringHashCode(const std::string& text) {
    // Unsigned, because the hash is meant to wrap and signed overflow is undefined in C++. "ab"
    // gives 97 * 31 + 98 = 3105; only the final result is read as signed.
    uint32_t hash = 0;
    for (const char16_t unit : Utf8ToUtf16(text)) {
        hash = hash * 31u + unit;
    }
    return static_cast<int32_t>(hash);
}

// Two digits for each byte, high half first, with no separators: the bytes 0x0A 0xFF give "0AFF".
// A length of zero leaves allZero true and gives the empty text as well.
std::string HexAddress(const unsigned char* address, int length) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    bool allZero = true;
    for (int i = 0; i < length; ++i) {
        text += kDigits[address[i] >> 4];
        text += kDigits[address[i] & 0x0F];
        allZero = allZero && address[i] == 0;
    }
    // An all-zero address (the loopback's) is no hardware address.
    return allZero ? std::string() : text;
}

} // namespace

DefaultAPI::DefaultAPI() : DefaultAPI(PlatformInfo::Current()) {}

DefaultAPI::DefaultAPI(PlatformInfo info) : info_(std::move(info)) {}

std::string& DefaultAPI::DefaultTestDeviceId() {
    // Allocated once and never freed, so the reference stays valid even while other static objects
    // are being destroyed. Callers get a mutable reference and may set an id of their own through
    // it.
    static auto* id = new std::string();
    return *id;
}

const std::string& DefaultAPI::TestDeviceId() {
    std::string& id = DefaultTestDeviceId();
    // An id already in memory wins and is not written to the preferences. A generated one is
    // stored at once, so later runs read the same id even if the network interfaces have changed
    // since.
    if (id.empty()) {
        engine::Preferences& prefs = engine::Preferences::Shared();
        id = prefs.GetString(deviceIdKey, "");
        if (id.empty()) {
            id = GenerateDeviceId();
            prefs.SetString(deviceIdKey, id);
        }
    }
    return id;
}

std::string DefaultAPI::DeviceIdDigits(const std::string& macAddress) {
    // Through 64 bits: the absolute value of the lowest 32-bit hash does not
    // fit in 32.
    std::string digits = std::to_string(std::llabs(static_cast<long long>(StringHashCode(macAddress))));
    // Pads to nine digits and leaves longer numbers whole: 3105 becomes "000003105", while the ten
    // digits of 2147483648 stay as they are. An empty address hashes to 0 and gives "000000000".
    if (digits.size() <= 8) {
        digits.insert(0, 9 - digits.size(), '0');
    }
    return digits;
}

std::string DefaultAPI::GenerateDeviceId() {
    return "-0000-0000-0000-000" + DeviceIdDigits(GetMacAddress());
}

std::string DefaultAPI::GetMacAddress() {
    ifaddrs* list = nullptr;
    // On failure there is no list to free, so this return comes before freeifaddrs is needed.
    if (getifaddrs(&list) != 0) {
        return "";
    }
    std::string found;
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // An interface may be listed without an address, so the null check must come before the
        // family is read. Only AF_PACKET entries carry a link-layer address, which makes the cast
        // to sockaddr_ll below valid.
        if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
        const std::string text = HexAddress(link->sll_addr, link->sll_halen);
        // "en0" ends the search even when its address is empty, and the result is then "". Any
        // other interface has to have a non-zero address to be taken; the loopback is passed over
        // this way.
        if (std::strcmp(it->ifa_name, "en0") == 0 || !text.empty()) {
            found = text;
            break;
        }
    }
    // The break above leads here too, so the list is freed on every path that obtained it. The
    // result is a string of its own and does not point into the list.
    freeifaddrs(list);
    return found;
}

std::string DefaultAPI::HttpHeaderJson(bool withUserId) const {
    // The ordered variant writes keys in the order they are inserted; the plain json type would
    // sort them by name. Moving a line here therefore changes the text, and with it the Base64
    // form of both HTTP headers.
    nlohmann::ordered_json header;
    header["svc"] = kServiceVersion;
    header["cvc"] = DefaultVersion;
    if (withUserId) {
        // The key is present with a JSON null rather than left out; this is the sole difference
        // between the two HTTP headers.
        header["userid"] = nullptr;
    }
    header["device"] = kDeviceModel;
    header["uid"] = kUserUid;
    header["chan"] = kChannel;
    header["adid"] = "";
    header["gaid"] = kAdvertisingId;
    header["network"] = "wifi";
    header["lang"] = "en_US";
    return header.dump();
}

void DefaultAPI::Initialize() {}

NullableString DefaultAPI::GetHttpHeader() {
    return Base64::Encode(HttpHeaderJson(false));
}

NullableString DefaultAPI::GetHttpPowerByHeader() {
    return Base64::Encode(HttpHeaderJson(true));
}

NullableString DefaultAPI::GetSocketHeader() {
    nlohmann::ordered_json header;
    // Here "gaid" carries the test device id, unlike the HTTP headers, which send a constant under
    // the same key. The first call may therefore read the preferences and write to them.
    header["gaid"] = TestDeviceId();
    header["cvc"] = DefaultVersion;
    header["device"] = kDeviceModel;
    header["simcode"] = kSimCode;
    header["network"] = "wifi";
    header["lang"] = "en_US";
    header["platform"] = "android";
    header["systemver"] = kSystemVersion;
    return header.dump();
}

NullableString DefaultAPI::GetDeviceId() {
    // The id comes wrapped in a JSON object, so a caller has to parse the answer to get the bare
    // id.
    nlohmann::ordered_json id;
    id["deviceId"] = TestDeviceId();
    return id.dump();
}

NullableString DefaultAPI::GetAppId() {
    return kAppId;
}

int64_t DefaultAPI::GetInstallTime() {
    return 0;
}

std::string DefaultAPI::GetVersionName() {
    // With an app version of "1.2" and a build number of "34" this gives "1.2-34".
    return info_.appVersion + "-" + PlatformAPI::BuildNo();
}

int32_t DefaultAPI::GetVersionCode() {
    return DefaultVersion;
}

void DefaultAPI::PerformHapticFeedback() {}

void DefaultAPI::ContactUs() {
    Logger::Log("ContactUs");
}

void DefaultAPI::RateUs() {}

bool DefaultAPI::IsAppInstalled(const NullableString&) {
    return false;
}

bool DefaultAPI::OpenInMarket(const NullableString&) {
    return false;
}

void DefaultAPI::PrintLog(const NullableString& msg) {
    if (!msg || msg->empty()) {
        return;
    }
    // The marker may stand anywhere in the message; it sends the whole text to the error log
    // instead of the normal one.
    if (msg->find("=== socket ===") != std::string::npos) {
        Logger::LogError(*msg);
    } else {
        Logger::Log(*msg);
    }
}

void DefaultAPI::Vibrate(int32_t) {}

void DefaultAPI::FollowSocialPlatform(const NullableString&) {}

void DefaultAPI::SetLanguage(const NullableString&) {}

// The desktop's clipboard, through the window; a missing text copies as empty.
void DefaultAPI::CopyToClipboard(const NullableString& input) {
    engine::Device::SetClipboardText(Text(input));
}

void DefaultAPI::ReportEvent(const NullableString& category, const NullableString& action,
                             const NullableString& label) {
    // A null part leaves its place empty, so the commas keep their positions: category "a", no
    // action and label "b" log as "ReportEvent,a,,b".
    Logger::Log("ReportEvent," + Text(category) + "," + Text(action) + "," + Text(label));
}

void DefaultAPI::ReportRealTimeEvent(const NullableString& category, const NullableString& action,
                                     const NullableString& label) {
    Logger::Log("ReportRealTimeEvent," + Text(category) + "," + Text(action) + "," + Text(label));
}

void DefaultAPI::ReportBasicAnalytics(const NullableString& type) {
    Logger::Log("ReportBasicAnalytics type:" + Text(type));
}

void DefaultAPI::ReportEventByFireBase(const NullableString& eventName, const NullableString& paramsJson) {
    Logger::Log("=========>" + Text(eventName) + "     " + Text(paramsJson));
}

void DefaultAPI::RecordFbAppEvent(const NullableString&) {}

void DefaultAPI::RecordFbAppEvent(const NullableString&, const NullableString&, const NullableString&) {}

void DefaultAPI::RecordPurchaseSuccess(const NullableString&, const NullableString&) {}

void DefaultAPI::SaveUserId(const NullableString&) {}

void DefaultAPI::SaveUserInfo(const NullableString&, const NullableString&) {}

void DefaultAPI::HidePlatformSplash() {}

void DefaultAPI::RestartShowSplash() {}

void DefaultAPI::EndPreLoadingAnim() {}

bool DefaultAPI::GetNotifyPermissionState() {
    return true;
}

void DefaultAPI::CheckPermissionNotify() {}

void DefaultAPI::UploadOfflineNotifyToken() {}

NullableString DefaultAPI::GetOfflineNotifyToken() {
    // An empty text, not the null that NullableString could also express; a caller that tests only
    // for a value finds one here.
    return "";
}

NullableString DefaultAPI::GetNotifyData() {
    return "";
}

void DefaultAPI::ClearNotifyData() {}

void DefaultAPI::LoginGameCenter() {}

std::string DefaultAPI::GetPushToken() {
    // A fixed text that is not empty, so a check for emptiness does not tell that there is no
    // token.
    return "Token is false";
}

bool DefaultAPI::IsNotificationOn() {
    return false;
}

bool DefaultAPI::IsLaunchFromNotification() {
    return false;
}

bool DefaultAPI::IsFromPVPAtkNotification() {
    return false;
}

int32_t DefaultAPI::GetUpdateState() {
    return 0;
}

void DefaultAPI::SetIsNotificationOn(bool) {}

void DefaultAPI::RequestNotification() {}

void DefaultAPI::RecordOfflineRewardsStatus(int32_t, int32_t, int32_t) {}

void DefaultAPI::RecordDailyTaskStatus(bool, bool) {}

void DefaultAPI::RecordChestStatus(bool, bool, int32_t) {}

void DefaultAPI::RecordMaxPassedLevel(int32_t) {}

void DefaultAPI::RecordPVPHistoryRecordLastShowTime(int32_t) {}

void DefaultAPI::RecordUserToken(const NullableString&) {}

} // namespace bb
