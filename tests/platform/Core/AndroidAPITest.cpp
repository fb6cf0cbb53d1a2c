/*
 * Checks the bridge between the game's platform calls and the native classes, mostly over a
 * backend that records what it is asked and answers from maps the test fills. Initialize has to
 * come first, since it opens the classes that the later calls go to. The tests then follow a call
 * in both directions: which class, method and arguments reach the backend, and how its answer, a
 * null or an unopened class turns into the value the game sees. The last tests put the desktop
 * backend in the recorder's place and read the analytics file it writes. The build number, the
 * data directory and the held API are shared by the whole process, so a test that changes them
 * puts them back.
 */
#include "platform/Core/AndroidAPI.h"

#include "Engine/Core/DataDirectory.h"
#include "Engine/Core/Log.h"
#include "platform/Core/Base64.h"
#include "platform/Core/DesktopBackend.h"
#include "platform/Core/PlatformAPI.h"
#include "support/RecordingBackend.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bb {
namespace {

using test::RecordingBackend;
using test::TempDir;

constexpr const char* kAppId = "com.blockblade.game";

// The version given here is what GetVersionName falls back to, and the flag decides whether user
// ids are passed on to the native side.
PlatformInfo Info(bool android = true) {
    return PlatformInfo{kAppId, "1.2.3", android};
}

// Puts the app id before a suffix: "util.Utility" becomes "com.blockblade.game.util.Utility", the
// form in which the backend records a class.
std::string Class(const std::string& suffix) {
    return std::string(kAppId) + "." + suffix;
}

// The order is part of what is tested: opening stops at the first class that is refused, so a
// class's place decides what still works when an earlier one is missing.
const std::vector<std::string> kClassOrder = {
    Class("PlayerHostActivity"),
    Class("util.Utility"),
    Class("hostInterface.HostBridge"),
    Class("analytics.AnalyticsHelper"),
    Class("notification.NotificationUtil"),
    Class("analytics.FirebaseAnalyticsHelper"),
};

// An AndroidAPI over a recording backend that the test can still see.
struct Bridge {
    // The raw pointer is taken before the backend is moved into the API. The API owns it from then
    // on, so the pointer is good for as long as the API lives.
    explicit Bridge(PlatformInfo info = Info()) {
        auto owned = std::make_unique<RecordingBackend>();
        backend = owned.get();
        api = std::make_unique<AndroidAPI>(std::move(owned), std::move(info));
    }
    RecordingBackend* backend;
    std::unique_ptr<AndroidAPI> api;
};

// The failure is logged at info level, so a search among errors would not find it. The capture has
// to be in place before Initialize runs.
int InitFailedLines(const engine::LogCapture& log) {
    return log.Count(engine::LogLevel::Info, "API initialize failed!");
}

// A file that does not exist gives an empty list, the same as an empty file; tests that index into
// the result check its size first.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(AndroidAPIOpening, OpensTheSixClassesInOrder) {
    Bridge bridge;
    engine::LogCapture log;
    bridge.api->Initialize();
    EXPECT_EQ(bridge.backend->opened, kClassOrder);
    EXPECT_EQ(InitFailedLines(log), 0);

    // Once opened, the handles never change.
    bridge.api->Initialize();
    // A second round of opening would have made this twelve.
    EXPECT_EQ(bridge.backend->opened.size(), 6u);
}

TEST(AndroidAPIOpening, StopsAtAMissingThirdClassAndLeavesTheRestClosed) {
    Bridge bridge;
    // Third in the order, so two classes open before it and three are left behind it.
    bridge.backend->missing = {Class("hostInterface.HostBridge")};
    bridge.backend->strings["getAppId"] = "417";
    engine::LogCapture log;
    bridge.api->Initialize();

    // The refused class is in the list as well, because the backend records the attempt: two that
    // opened and the one that did not.
    EXPECT_EQ(bridge.backend->opened, std::vector<std::string>(kClassOrder.begin(), kClassOrder.begin() + 3));
    EXPECT_EQ(InitFailedLines(log), 1);
    EXPECT_EQ(log.Lines().size(), 1u); // an ordinary line, nothing in the error log

    // The activity and the utility work ...
    EXPECT_EQ(bridge.api->GetAppId(), "417");
    // Goes to the activity, the first class opened, and so still reaches the backend.
    bridge.api->HidePlatformSplash();
    // ... the later classes stay closed, even those that exist.
    bridge.api->ContactUs();
    // This class is not among the missing ones. The call is dropped because opening never got as
    // far as the sixth class.
    bridge.api->ReportEventByFireBase("Exit", "{}");
    bridge.api->ReportBasicAnalytics("t");
    // A closed class answers with the default, here false, and the backend is not asked.
    EXPECT_FALSE(bridge.api->GetNotifyPermissionState());
    std::vector<std::string> methods;
    for (const auto& call : bridge.backend->calls) {
        methods.push_back(call.method);
    }
    // Six operations were called and two arrived. The four on the third and later classes left no
    // trace and raised no error.
    EXPECT_EQ(methods, (std::vector<std::string>{"getAppId", "hideAndroidSplash"}));
}

// One row of the table below: an operation of the API and the single native call it must turn
// into.
struct OperationCase {
    // Also becomes the name of the generated test, so it must be unique and hold only letters,
    // digits and underscores. The two overloads of RecordFbAppEvent are told apart by their number
    // of arguments.
    const char* name;
    std::function<void(AndroidAPI&)> run;
    std::string cls; // suffix; "" for no native call
    std::string method;
    char result;
    // Arguments as the recorder prints them: a number as its digits, an absent text as <null> and
    // a byte array as <bytes>, so the content of byte arrays is not compared here.
    std::vector<std::string> args;
};

class AndroidAPIOperations : public ::testing::TestWithParam<OperationCase> {};

// The backend has no answers prepared, so a row checks the outgoing call and ignores what comes
// back.
TEST_P(AndroidAPIOperations, CallsItsNativeMethodWithItsArguments) {
    const OperationCase& c = GetParam();
    Bridge bridge;
    bridge.api->Initialize();
    c.run(*bridge.api);
    // For an operation that has no native counterpart, silence is the expected result.
    if (c.cls.empty()) {
        EXPECT_TRUE(bridge.backend->calls.empty());
        return;
    }
    // Opening classes is recorded apart from calls, so Initialize adds nothing here. The check
    // must stop the test on failure, because the first call is read right after it.
    ASSERT_EQ(bridge.backend->calls.size(), 1u);
    const RecordingBackend::Call& call = bridge.backend->calls[0];
    EXPECT_EQ(call.cls, Class(c.cls));
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.result, c.result);
    std::vector<std::string> args;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        args.push_back(call.Text(i));
    }
    EXPECT_EQ(args, c.args);
}

// Suffixes without the app id; Class adds it when a row is compared. They have to match the
// entries of kClassOrder, which spells them out again.
const char* const kActivity = "PlayerHostActivity";
const char* const kUtility = "util.Utility";
const char* const kBridge = "hostInterface.HostBridge";
const char* const kAnalytics = "analytics.AnalyticsHelper";
const char* const kNotify = "notification.NotificationUtil";
const char* const kFirebase = "analytics.FirebaseAnalyticsHelper";

// Several native names differ from the operation's own, such as sendFeedback for ContactUs and
// logMsg for PrintLog, so a rename on one side must not be carried over to the other. The rows
// with an absent argument show that it is passed on as null in its own position and not left out.
// The eud row encodes its text first because that operation decodes Base64 before it calls, while
// eudd takes the text as it is.
INSTANTIATE_TEST_SUITE_P(
    InterfaceOrder, AndroidAPIOperations,
    ::testing::Values(
        OperationCase{"GetHttpHeader", [](AndroidAPI& a) { a.GetHttpHeader(); }, kUtility, "getHttpHeader", 'S', {}},
        OperationCase{"GetHttpPowerByHeader",
                      [](AndroidAPI& a) { a.GetHttpPowerByHeader(); },
                      kUtility,
                      "getHttpPowerByHeader",
                      'S',
                      {}},
        OperationCase{
            "GetSocketHeader", [](AndroidAPI& a) { a.GetSocketHeader(); }, kUtility, "getSocketHeader", 'S', {}},
        OperationCase{"GetDeviceId", [](AndroidAPI& a) { a.GetDeviceId(); }, kUtility, "getDeviceId", 'S', {}},
        OperationCase{"GetAppId", [](AndroidAPI& a) { a.GetAppId(); }, kUtility, "getAppId", 'S', {}},
        OperationCase{"GetInstallTime", [](AndroidAPI& a) { a.GetInstallTime(); }, kUtility, "getInstallTime", 'J', {}},
        OperationCase{
            "GetVersionName", [](AndroidAPI& a) { a.GetVersionName(); }, kActivity, "getVersionName", 'S', {}},
        OperationCase{"GetVersionCode", [](AndroidAPI& a) { a.GetVersionCode(); }, kUtility, "getVersionCode", 'I', {}},
        OperationCase{"PerformHapticFeedback",
                      [](AndroidAPI& a) { a.PerformHapticFeedback(); },
                      kActivity,
                      "performHapticFeedback",
                      'V',
                      {}},
        OperationCase{"ContactUs", [](AndroidAPI& a) { a.ContactUs(); }, kBridge, "sendFeedback", 'V', {}},
        OperationCase{"RateUs", [](AndroidAPI& a) { a.RateUs(); }, kActivity, "rateUs", 'V', {}},
        OperationCase{"IsAppInstalled",
                      [](AndroidAPI& a) { a.IsAppInstalled("store.id"); },
                      kUtility,
                      "isAppInstalled",
                      'Z',
                      {"store.id"}},
        OperationCase{"OpenInMarket",
                      [](AndroidAPI& a) { a.OpenInMarket("store.id"); },
                      kUtility,
                      "openInMarket",
                      'Z',
                      {"store.id"}},
        OperationCase{"PrintLog", [](AndroidAPI& a) { a.PrintLog("hello"); }, kActivity, "logMsg", 'V', {"hello"}},
        OperationCase{"Vibrate", [](AndroidAPI& a) { a.Vibrate(40); }, kActivity, "vibrate", 'V', {"40"}},
        OperationCase{"FollowSocialPlatform",
                      [](AndroidAPI& a) { a.FollowSocialPlatform("https://x.example"); },
                      kActivity,
                      "followSocialPlatform",
                      'V',
                      {"https://x.example"}},
        OperationCase{"SetLanguage", [](AndroidAPI& a) { a.SetLanguage("de"); }, kActivity, "setLanguage", 'V', {"de"}},
        OperationCase{"CopyToClipboard",
                      [](AndroidAPI& a) { a.CopyToClipboard("abc"); },
                      kUtility,
                      "copyToClipboard",
                      'V',
                      {"abc"}},
        OperationCase{"ReportEvent",
                      [](AndroidAPI& a) { a.ReportEvent("cat", "act", std::nullopt); },
                      kAnalytics,
                      "sendEvents",
                      'V',
                      {"cat", "act", "<null>"}},
        OperationCase{"ReportRealTimeEvent",
                      [](AndroidAPI& a) { a.ReportRealTimeEvent("cat", std::nullopt, "lab"); },
                      kAnalytics,
                      "sendRealTimeEvents",
                      'V',
                      {"cat", "<null>", "lab"}},
        OperationCase{"ReportBasicAnalytics",
                      [](AndroidAPI& a) { a.ReportBasicAnalytics("type"); },
                      kAnalytics,
                      "sendBasicEvents",
                      'V',
                      {"type"}},
        OperationCase{"ReportEventByFireBase",
                      [](AndroidAPI& a) { a.ReportEventByFireBase("Exit", "{}"); },
                      kFirebase,
                      "sendEvent",
                      'V',
                      {"Exit", "{}"}},
        OperationCase{
            "RecordFbAppEvent1", [](AndroidAPI& a) { a.RecordFbAppEvent("n"); }, kActivity, "logEvent", 'V', {"n"}},
        OperationCase{"RecordFbAppEvent3",
                      [](AndroidAPI& a) { a.RecordFbAppEvent("n", "1", "p"); },
                      kActivity,
                      "logEvent",
                      'V',
                      {"n", "1", "p"}},
        OperationCase{"RecordPurchaseSuccess",
                      [](AndroidAPI& a) { a.RecordPurchaseSuccess("1", "p"); },
                      kActivity,
                      "purchaseSuccess",
                      'V',
                      {"1", "p"}},
        OperationCase{"SaveUserId", [](AndroidAPI& a) { a.SaveUserId("u"); }, kActivity, "saveUserId", 'V', {"u"}},
        OperationCase{"SaveUserInfo",
                      [](AndroidAPI& a) { a.SaveUserInfo("u", "t"); },
                      kActivity,
                      "saveUserInfo",
                      'V',
                      {"u", "t"}},
        OperationCase{"HidePlatformSplash",
                      [](AndroidAPI& a) { a.HidePlatformSplash(); },
                      kActivity,
                      "hideAndroidSplash",
                      'V',
                      {}},
        OperationCase{
            "RestartShowSplash", [](AndroidAPI& a) { a.RestartShowSplash(); }, kActivity, "restartShowSplash", 'V', {}},
        OperationCase{
            "EndPreLoadingAnim", [](AndroidAPI& a) { a.EndPreLoadingAnim(); }, kActivity, "endPreLoadingAnim", 'V', {}},
        OperationCase{"GetNotifyPermissionState",
                      [](AndroidAPI& a) { a.GetNotifyPermissionState(); },
                      kNotify,
                      "getNotifyPermissionState",
                      'I',
                      {}},
        OperationCase{"CheckPermissionNotify",
                      [](AndroidAPI& a) { a.CheckPermissionNotify(); },
                      kNotify,
                      "checkPermissionToNotify",
                      'V',
                      {}},
        OperationCase{"UploadOfflineNotifyToken",
                      [](AndroidAPI& a) { a.UploadOfflineNotifyToken(); },
                      kNotify,
                      "uploadOfflineNotifyToken",
                      'V',
                      {}},
        OperationCase{"GetOfflineNotifyToken",
                      [](AndroidAPI& a) { a.GetOfflineNotifyToken(); },
                      kNotify,
                      "getOfflineNotifyToken",
                      'S',
                      {}},
        OperationCase{
            "GetNotifyData", [](AndroidAPI& a) { a.GetNotifyData(); }, kNotify, "getOfflineNotifyData", 'S', {}},
        OperationCase{
            "ClearNotifyData", [](AndroidAPI& a) { a.ClearNotifyData(); }, kNotify, "clearNotifyData", 'V', {}},
        OperationCase{"LoginGameCenter", [](AndroidAPI& a) { a.LoginGameCenter(); }, "", "", 'V', {}},
        OperationCase{"EudText",
                      [](AndroidAPI& a) { a.eud(Base64::Encode(std::string_view("ab"))); },
                      kActivity,
                      "EUD",
                      'B',
                      {"<bytes>"}},
        OperationCase{"EuddText", [](AndroidAPI& a) { a.eudd("ab"); }, kActivity, "EUDD", 'B', {"<bytes>"}}),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return info.param.name; });

TEST(AndroidAPIResults, AnswersWhatTheNativeSideGives) {
    Bridge bridge;
    bridge.backend->strings["getDeviceId"] = "device-7";
    bridge.backend->strings["getVersionName"] = "2.0";
    // The 999 milliseconds tell dropping from rounding: rounded, the result would end in 1 instead
    // of 0.
    bridge.backend->longs["getInstallTime"] = 1'700'000'000'999;
    bridge.backend->ints["getVersionCode"] = 42;
    bridge.backend->ints["getNotifyPermissionState"] = 1;
    bridge.backend->bools["isAppInstalled"] = true;
    bridge.api->Initialize();
    // Held by PlatformAPI for the whole process and not by this bridge. GetVersionName joins it to
    // the name with a hyphen.
    PlatformAPI::SetBuildNo("88");

    EXPECT_EQ(bridge.api->GetDeviceId(), "device-7");
    EXPECT_EQ(bridge.api->GetVersionName(), "2.0-88");
    EXPECT_EQ(bridge.api->GetInstallTime(), 1'700'000'000); // milliseconds to seconds, the fraction dropped
    EXPECT_EQ(bridge.api->GetVersionCode(), 42);
    EXPECT_TRUE(bridge.api->GetNotifyPermissionState());
    EXPECT_TRUE(bridge.api->IsAppInstalled("x"));

    // The backend is asked again on each call, so an answer changed after Initialize shows at
    // once.
    bridge.backend->ints["getNotifyPermissionState"] = 2; // only 1 means granted
    EXPECT_FALSE(bridge.api->GetNotifyPermissionState());
    // A null that the native method itself returned counts as an empty name. It does not bring in
    // the 1.2.3 of PlatformInfo, which is what a class that could not be opened leads to.
    bridge.backend->strings["getVersionName"] = std::nullopt; // a null name still gets the build number
    EXPECT_EQ(bridge.api->GetVersionName(), "-88");
    // Other tests expect a version that ends in a bare hyphen, so the build number must not stay
    // set.
    PlatformAPI::SetBuildNo("");
}

TEST(AndroidAPIResults, UserIdIsSavedOnlyOnAndroid) {
    // The same backend with its classes open, so the missing calls can only come from the platform
    // flag.
    Bridge desktop(Info(false));
    desktop.api->Initialize();
    desktop.api->SaveUserId("u");
    desktop.api->SaveUserInfo("u", "t");
    EXPECT_TRUE(desktop.backend->calls.empty());

    Bridge android(Info(true));
    android.api->Initialize();
    // On Android an absent id is still sent, as a null, and not skipped.
    android.api->SaveUserId(std::nullopt);
    ASSERT_EQ(android.backend->CallsOf("saveUserId").size(), 1u);
    EXPECT_EQ(android.backend->CallsOf("saveUserId")[0].Text(0), "<null>");
}

TEST(AndroidAPIResults, EudDecodesBase64AndReadsTheAnswerAsUtf8) {
    Bridge bridge;
    // The native side hands back the bytes it was given, so what comes out shows the conversions
    // on both ways.
    bridge.backend->echoBytes = true;
    bridge.api->Initialize();
    // The é is the two bytes C3 A9. It survives only if the decoded bytes are sent unchanged and
    // the answer is read as UTF-8 and not byte by byte.
    EXPECT_EQ(bridge.api->eud(Base64::Encode(std::string_view("h\xC3\xA9llo"))), "h\xC3\xA9llo");
    EXPECT_EQ(bridge.api->eudd("t\xC3\xA9xt"), "t\xC3\xA9xt");
    // This overload takes raw bytes and skips the Base64 step. FF can never occur in UTF-8, so
    // that one byte is replaced while the two good letters before it stay.
    EXPECT_EQ(bridge.api->eud(NativeBytes{'o', 'k', 0xFF}), "ok\xEF\xBF\xBD"); // not UTF-8: U+FFFD

    engine::LogCapture log;
    // Three calls have been made by now. Input that is not Base64 and absent input must both give
    // nothing without adding a fourth.
    const std::size_t before = bridge.backend->calls.size();
    EXPECT_EQ(bridge.api->eud("not base64!"), std::nullopt);
    EXPECT_EQ(bridge.api->eud(std::nullopt), std::nullopt);
    EXPECT_EQ(bridge.backend->calls.size(), before);
}

// With no native layer at all: every class refused.
TEST(AndroidAPIDefaults, UnreachableNativeLayerAnswersEveryDefault) {
    Bridge bridge;
    bridge.backend->missing.insert(kClassOrder.begin(), kClassOrder.end());
    engine::LogCapture log;
    bridge.api->Initialize();
    EXPECT_EQ(InitFailedLines(log), 1);
    // All six are refused, but the first refusal ends the opening, so the other five are never
    // tried and one line is logged instead of six.
    EXPECT_EQ(bridge.backend->opened.size(), 1u);

    EXPECT_EQ(bridge.api->GetDeviceId(), std::nullopt);
    // The defaults differ by operation: the app id becomes the text "0", while the device id and
    // the header stay absent.
    EXPECT_EQ(bridge.api->GetAppId(), "0");
    EXPECT_EQ(bridge.api->GetVersionCode(), 0);
    EXPECT_EQ(bridge.api->GetInstallTime(), 0);
    EXPECT_FALSE(bridge.api->GetNotifyPermissionState());
    // The version from PlatformInfo, the hyphen and an empty build number. This holds only while
    // no other test has left a build number behind.
    EXPECT_EQ(bridge.api->GetVersionName(), "1.2.3-");
    EXPECT_FALSE(bridge.api->IsAppInstalled("x"));
    EXPECT_EQ(bridge.api->GetHttpHeader(), std::nullopt);
    EXPECT_EQ(bridge.api->GetNotifyData(), std::nullopt);
    EXPECT_EQ(bridge.api->eudd("x"), std::nullopt);
    bridge.api->HidePlatformSplash();
    bridge.api->ReportEventByFireBase("Exit", "{}");
    // With the activity closed as well, even the splash call is dropped before it gets to the
    // backend.
    EXPECT_TRUE(bridge.backend->calls.empty());
}

// The answers match those of the unreachable layer, but here opening succeeds, so no failure line
// is logged.
TEST(AndroidAPIDefaults, DesktopBackendAnswersEveryDefault) {
    TempDir dir;
    // The backend is told the full name of the one class whose events it writes to the file.
    AndroidAPI api(std::make_unique<DesktopBackend>(dir.Path(), Class(kFirebase)), Info(false));
    engine::LogCapture log;
    api.Initialize();
    EXPECT_EQ(InitFailedLines(log), 0);

    EXPECT_EQ(api.GetDeviceId(), std::nullopt);
    EXPECT_EQ(api.GetAppId(), "0");
    EXPECT_EQ(api.GetVersionCode(), 0);
    EXPECT_EQ(api.GetInstallTime(), 0);
    EXPECT_FALSE(api.GetNotifyPermissionState());
    EXPECT_EQ(api.GetVersionName(), "1.2.3-");
    EXPECT_FALSE(api.OpenInMarket("x"));
    EXPECT_EQ(api.GetOfflineNotifyToken(), std::nullopt);
    EXPECT_EQ(api.eudd("x"), std::nullopt);
    api.HidePlatformSplash();
    // This goes to the analytics helper and not to the Firebase class named above, so it must not
    // create the file.
    api.ReportEvent("a", "b", "c");
    // Nothing but analytics ever writes.
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
    // Falling back to a default is the normal case on the desktop and must not fill the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DesktopAnalytics, EachEventIsOneJsonLineInTheDataDirectory) {
    TempDir dir;
    // The "data" folder does not exist yet, so the backend has to create it before it can write.
    AndroidAPI api(std::make_unique<DesktopBackend>(dir.Path() / "data", Class(kFirebase)), Info(false));
    api.Initialize();
    // The quote and the line break inside "ext" are escaped in the JSON and must stay so: a real
    // line break would split the event over two lines of the file.
    api.ReportEventByFireBase("Settlement", R"({"info":"","local_time":"5","app_runtime":"1.5","ext":"a\"b\nc"})");
    api.ReportEventByFireBase("Exit", "not json");
    api.ReportEventByFireBase(std::nullopt, std::nullopt);

    const auto lines = ReadLines(dir / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Parameters that parse as JSON are stored as an object and not as quoted text, with their
    // keys in the order given and not sorted.
    EXPECT_EQ(lines[0],
              R"({"name":"Settlement","params":{"info":"","local_time":"5","app_runtime":"1.5","ext":"a\"b\nc"}})");
    // Text that does not parse is kept as a JSON string, so the line as a whole can still be read.
    EXPECT_EQ(lines[1], R"({"name":"Exit","params":"not json"})");
    // An event without name or parameters is still written, with both as null.
    EXPECT_EQ(lines[2], R"({"name":null,"params":null})");
}

// Years of play cannot fill the disk: past its limit the file's older lines
// move to analytics.jsonl.1, and every line stays whole.
TEST(DesktopAnalytics, TheFileRotatesAtItsLimit) {
    TempDir dir;
    // The last argument is the size limit in bytes, kept small so that a few events reach it.
    AndroidAPI api(std::make_unique<DesktopBackend>(dir.Path(), Class(kFirebase), 300), Info(false));
    api.Initialize();
    // A line takes 40 bytes with its line break, or 41 from number 10 on: 10 * 40 + 20 * 41 = 1220
    // bytes in total. That is more than two files of 300 can hold, so the file has to rotate more
    // than once.
    for (int n = 0; n < 30; ++n) {
        api.ReportEventByFireBase("Exit", "OpenMainUI " + std::to_string(n));
    }
    const auto current = ReadLines(dir / "analytics.jsonl");
    const auto previous = ReadLines(dir / "analytics.jsonl.1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    // The newest event is in the current file, so a rotation caused by a line must not carry that
    // line away with the old ones.
    EXPECT_EQ(current.back(), R"({"name":"Exit","params":"OpenMainUI 29"})");
    // Seven lines of 41 bytes make 287; an eighth would make 328, so the file must move aside
    // before that line is written.
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), 300u);
    EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl.1"), 300u);
    for (const auto& line : previous) {
        // A cut in the middle of a line would leave a piece that does not begin this way.
        EXPECT_TRUE(line.starts_with(R"({"name":"Exit")")) << line;
    }
}

TEST(PlatformAPIHolder, GameBridgeIsTheAndroidAPIOverTheDesktopLayer) {
    TempDir dir;
    // Set before the API is first asked for, so that the one made after the reset writes into the
    // temporary folder.
    engine::DataDirectory::SetPath(dir.Path());
    // Drops an API that an earlier test may have left, which could still be tied to another
    // folder.
    PlatformAPI::ResetForTest();
    IPlatformAPI& api = PlatformAPI::API();
    EXPECT_NE(dynamic_cast<AndroidAPI*>(&api), nullptr);
    // Asking twice gives the same object, so the classes opened through one reference are open for
    // every later caller.
    EXPECT_EQ(&api, &PlatformAPI::API());

    engine::LogCapture log;
    api.Initialize();
    EXPECT_EQ(InitFailedLines(log), 0);
    EXPECT_EQ(api.GetDeviceId(), std::nullopt);
    // The expected version comes from the running build's own PlatformInfo, so this line needs no
    // change when the version does.
    EXPECT_EQ(api.GetVersionName(), PlatformInfo::Current().appVersion + "-");
    api.ReportEventByFireBase("Exit", "{}");
    // The empty object is valid JSON and is therefore stored as an object, not as the text "{}".
    EXPECT_EQ(ReadLines(dir / "analytics.jsonl"), std::vector<std::string>{R"({"name":"Exit","params":{}})"});
    // The held API goes first and then the path returns to its default, so later tests do not get
    // an API that writes into a folder about to be deleted.
    PlatformAPI::ResetForTest();
    engine::DataDirectory::SetPath(engine::DataDirectory::DefaultPath());
}

} // namespace
} // namespace bb
