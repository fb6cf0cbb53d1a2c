/*
 * Exercises DefaultAPI through its public calls: a generated device id, JSON headers, fixed
 * answers, log lines in place of native actions, and clipboard copies. The tests share
 * process-wide state, namely the shared preferences, the cached device id and the installed Device
 * hooks. The fixture therefore points the preferences at its own temporary directory and empties
 * the cached id before each test. Log output is checked by holding a LogCapture while the calls
 * are made.
 */
#include "platform/Core/DefaultAPI.h"

#include "Engine/Core/Device.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "platform/Core/Base64.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace bb {
namespace {

using test::TempDir;

class DefaultAPITest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this the id stored by one test would be found by the next, and the generated
        // form could not be checked.
        engine::Preferences::ResetSharedForTest(dir_.Path());
        // The id is also cached in a static string. Emptying that string makes the next
        // TestDeviceId() consult the preferences again, which is how a later run is imitated
        // below.
        DefaultAPI::DefaultTestDeviceId().clear();
    }
    void TearDown() override { DefaultAPI::DefaultTestDeviceId().clear(); }

    // Declared before api_, so the directory is made first and removed last.
    TempDir dir_;
    DefaultAPI api_{PlatformInfo{"com.blockblade.game", "1.2.3", false}};
};

// ordered_json keeps members in insertion order, so comparing this list also checks their order;
// plain json would sort them by name.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

TEST_F(DefaultAPITest, TestDeviceIdIsGeneratedOnceAndKeptInThePreferences) {
    const std::string id = DefaultAPI::TestDeviceId();
    // The last group is 000 plus the digits of a 32-bit hash without its sign: nine at least
    // because of padding, ten at most.
    EXPECT_TRUE(std::regex_match(id, std::regex("-0000-0000-0000-000[0-9]{9,10}"))) << id;
    EXPECT_EQ(engine::Preferences::Shared().GetString(DefaultAPI::deviceIdKey), id);
    EXPECT_EQ(api_.GetDeviceId(), nlohmann::ordered_json({{"deviceId", id}}).dump());

    // A later run takes the stored one.
    DefaultAPI::DefaultTestDeviceId().clear();
    engine::Preferences::Shared().SetString(DefaultAPI::deviceIdKey, "stored-id");
    EXPECT_EQ(DefaultAPI::TestDeviceId(), "stored-id");
}

TEST_F(DefaultAPITest, DeviceIdDigitsArePaddedToNine) {
    EXPECT_EQ(DefaultAPI::DeviceIdDigits(""), "000000000"); // hash 0
    // The character code of "a" is 97, filled up with zeros to nine digits.
    EXPECT_EQ(DefaultAPI::DeviceIdDigits("a"), "000000097");
    // A hash with ten digits keeps them all; negative hashes lose the sign.
    EXPECT_EQ(DefaultAPI::DeviceIdDigits("001122334455").size(), 10u);
    // The magnitude 2147483648 does not fit a signed 32-bit integer, so the sign has to be dropped
    // in a wider type.
    EXPECT_EQ(DefaultAPI::DeviceIdDigits("polygenelubricants"), "2147483648"); // the lowest 32-bit hash
}

TEST_F(DefaultAPITest, HeadersHoldTheirMembersInOrder) {
    const auto decode = [](const NullableString& text) {
        // value() throws on a missing header, which gtest reports as a failure of the test.
        const auto bytes = Base64::Decode(text.value());
        return nlohmann::ordered_json::parse(std::string(bytes->begin(), bytes->end()));
    };
    const auto http = decode(api_.GetHttpHeader());
    EXPECT_EQ(Keys(http),
              (std::vector<std::string>{"svc", "cvc", "device", "uid", "chan", "adid", "gaid", "network", "lang"}));
    EXPECT_EQ(http["cvc"], 9999);
    const auto power = decode(api_.GetHttpPowerByHeader());
    EXPECT_EQ(Keys(power), (std::vector<std::string>{"svc", "cvc", "userid", "device", "uid", "chan", "adid", "gaid",
                                                     "network", "lang"}));
    const auto socket = nlohmann::ordered_json::parse(api_.GetSocketHeader().value());
    EXPECT_EQ(Keys(socket), (std::vector<std::string>{"gaid", "cvc", "device", "simcode", "network", "lang", "platform",
                                                      "systemver"}));
    EXPECT_EQ(socket["gaid"], DefaultAPI::TestDeviceId());
}

TEST_F(DefaultAPITest, AnswersItsFixedValues) {
    EXPECT_EQ(api_.GetVersionCode(), 9999);
    // The version given to PlatformInfo with a dash after it.
    EXPECT_EQ(api_.GetVersionName(), "1.2.3-");
    EXPECT_TRUE(std::regex_match(api_.GetAppId().value(), std::regex("[0-9]{3}")));
    EXPECT_TRUE(api_.GetNotifyPermissionState());
    EXPECT_EQ(api_.GetNotifyData(), "");
    EXPECT_EQ(api_.GetOfflineNotifyToken(), "");
    EXPECT_FALSE(api_.IsAppInstalled("x"));
    EXPECT_EQ(api_.GetPushToken(), "Token is false");
}

TEST_F(DefaultAPITest, LogsWhatTheNativeLayerWouldHaveDone) {
    engine::LogCapture log;
    api_.ContactUs();
    // An empty text leaves no line, so these eight calls give the seven lines expected below.
    api_.PrintLog("");
    api_.PrintLog("plain");
    api_.PrintLog("x === socket === y");
    // The missing middle argument is logged as nothing between two commas.
    api_.ReportEvent("cat", std::nullopt, "lab");
    api_.ReportRealTimeEvent("cat", "act", "lab");
    api_.ReportBasicAnalytics("basic");
    api_.ReportEventByFireBase("Exit", "{}");
    using engine::LogLevel;
    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Info, "ContactUs"},
        {LogLevel::Info, "plain"},
        {LogLevel::Error, "x === socket === y"},
        {LogLevel::Info, "ReportEvent,cat,,lab"},
        {LogLevel::Info, "ReportRealTimeEvent,cat,act,lab"},
        {LogLevel::Info, "ReportBasicAnalytics type:basic"},
        {LogLevel::Info, "=========>Exit     {}"},
    };
    // Has to be an ASSERT, because the loop below indexes the captured lines by the expected
    // count.
    ASSERT_EQ(log.Lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.Lines()[i].level, expected[i].first);
        EXPECT_EQ(log.Lines()[i].text, expected[i].second);
    }
}

// The text goes onto the desktop's clipboard (a missing text as empty);
// without one nothing is copied and the log says so.
TEST_F(DefaultAPITest, CopyToClipboardPutsTheTextOnTheDesktopsClipboard) {
    std::vector<std::string> copied;
    // The hook refers to the local vector, so it must be replaced before this test returns; the
    // empty Install below does that.
    engine::Device::Install({.setClipboardText = [&copied](const std::string& text) {
        copied.push_back(text);
        return true;
    }});
    api_.CopyToClipboard("invite code 42");
    api_.CopyToClipboard(std::nullopt);
    EXPECT_EQ(copied, (std::vector<std::string>{"invite code 42", ""}));
    engine::Device::Install({});
    engine::LogCapture log;
    api_.CopyToClipboard("lost");
    EXPECT_TRUE(log.Contains("no clipboard"));
    EXPECT_EQ(copied.size(), 2u);
}

} // namespace
} // namespace bb
