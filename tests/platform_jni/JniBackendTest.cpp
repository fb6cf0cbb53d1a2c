/*
 * Runs AndroidAPI over JniBackend against Java classes in a real VM started inside the test
 * process. A Java class named CallLog records the calls that arrive and switches the Java side
 * between answering normally, returning null and throwing. Each test makes calls through the C++
 * API, compares the answers, then drains the record to see what reached Java. The VM is shared by
 * the tests, so the fixture resets the mode, the record and the captured VM output before each
 * one. At the end it fails the test if the VM printed a warning.
 */
#include "platform/Core/JniBackend.h"

#include "Engine/Core/Log.h"
#include "platform/Core/AndroidAPI.h"
#include "platform/Core/Base64.h"

#include <cstdarg>
#include <cstdio>
#include <gtest/gtest.h>
#include <jni.h>
#include <memory>
#include <string>

namespace bb {
namespace {

constexpr const char* kAppId = BB_APPLICATION_ID;

// What the VM prints (its -Xcheck:jni warnings included).
std::string& VmOutput() {
    // The string is not destroyed, so output the VM prints while the process exits still has
    // somewhere to go.
    static auto* output = new std::string();
    return *output;
}

jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
    // Output longer than 4095 characters is cut here, though vsnprintf still returns the full
    // length.
    char buffer[4096];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    VmOutput() += buffer;
    return n;
}

// One VM per process: a VM cannot be made again after it is destroyed.
JavaVM* TestVm() {
    // The static is initialised once, so a failed start is remembered as null and not tried again.
    static JavaVM* const vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + BB_JNI_TEST_JAR;
        std::string checkJni = "-Xcheck:jni";
        std::string hook = "vfprintf";
        JavaVMOption options[3] = {};
        // The options hold bare pointers into the three strings above, which therefore have to
        // live until JNI_CreateJavaVM has returned.
        options[0].optionString = classPath.data();
        options[1].optionString = checkJni.data();
        options[2].optionString = hook.data();
        options[2].extraInfo = reinterpret_cast<void*>(&CaptureVmOutput);
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 3;
        init.options = options;
        // An option the VM does not know makes the start fail instead of silently running without
        // the checks.
        init.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        return JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &init) == JNI_OK ? created : nullptr;
    }();
    return vm;
}

class JniBridge : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs, which is why it tests
        // callLog_ before using it.
        ASSERT_NE(TestVm(), nullptr) << "the Java VM did not start";
        control_ = std::make_unique<JniBackend>(TestVm());
        callLog_ = control_->OpenClass(std::string(kAppId) + ".CallLog");
        ASSERT_NE(callLog_, nullptr);
        // The mode comes first, so that the drain after it runs in normal mode; the drained text
        // and the cleared output belong to earlier work.
        SetMode("normal");
        Drain();
        VmOutput().clear();
    }
    void TearDown() override {
        if (callLog_) {
            SetMode("normal");
        }
        // -Xcheck:jni reports misuse by printing a warning, not by failing the call, so the text
        // has to be searched.
        EXPECT_EQ(VmOutput().find("WARNING"), std::string::npos) << VmOutput();
    }

    // An AndroidAPI over the JNI backend for the classes of this package.
    std::unique_ptr<AndroidAPI> Bridge(const std::string& appId = kAppId) {
        auto api =
            std::make_unique<AndroidAPI>(std::make_unique<JniBackend>(TestVm()), PlatformInfo{appId, "1.0", true});
        api->Initialize();
        return api;
    }
    // Tells the two bad outcomes apart: a call that fails gives "<failed>", a Java null gives
    // "<null>".
    std::string Drain() { return control_->CallString(*callLog_, "drain", {}, "<failed>").value_or("<null>"); }
    void SetMode(const std::string& mode) {
        const NativeArg args[] = {NullableString(mode)};
        control_->CallVoid(*callLog_, "setMode", args);
    }

    // Declared before callLog_, so the class handle is released while its backend still exists.
    std::unique_ptr<JniBackend> control_;
    std::unique_ptr<NativeBackend::Class> callLog_;
};

TEST_F(JniBridge, EachResultTypeCrossesTheBridge) {
    engine::LogCapture log;
    auto api = Bridge();
    EXPECT_EQ(api->GetHttpHeader(), "http-header");                    // String
    EXPECT_EQ(api->GetDeviceId(), "device-\xC3\xA9-\xF0\x9F\x97\xA1"); // String, outside the BMP too
    EXPECT_EQ(api->GetInstallTime(), 1'700'000'000);                   // long, in seconds
    EXPECT_EQ(api->GetVersionCode(), 42);                              // int
    EXPECT_TRUE(api->GetNotifyPermissionState());                      // int 1
    EXPECT_TRUE(api->IsAppInstalled("installed"));                     // boolean
    EXPECT_FALSE(api->IsAppInstalled("other"));
    EXPECT_EQ(api->GetVersionName(), "2.0-");
    // The Base64 is decoded before the call: Java records EUD(6), the six bytes of the plain text,
    // not the length of its encoding.
    EXPECT_EQ(api->eud(Base64::Encode(std::string_view("h\xC3\xA9llo"))), "h\xC3\xA9llo"); // byte[]
    EXPECT_EQ(api->eudd("\xF0\x9F\x97\xA1"), "\xF0\x9F\x97\xA1");
    api->HidePlatformSplash(); // void
    // A call that falls back to its default after an exception logs an error, so an empty log
    // shows these answers came from Java.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Drain(), "getHttpHeader()\ngetDeviceId()\ngetInstallTime()\ngetVersionCode()\n"
                       "getNotifyPermissionState()\nisAppInstalled(installed)\nisAppInstalled(other)\n"
                       "getVersionName()\nEUD(6)\nEUDD(4)\nhideAndroidSplash()\n");
}

TEST_F(JniBridge, ArgumentsReachJavaInOrderWithNullsAndAnyText) {
    auto api = Bridge();
    api->Vibrate(40);
    api->SaveUserId(std::nullopt);
    api->SaveUserInfo("\xC3\xBC", "t");
    api->ReportEvent("cat", std::nullopt, "lab");
    api->ReportEventByFireBase("Exit", "{\"ext\":\"\xF0\x9F\x97\xA1\"}");
    api->RecordFbAppEvent("n", "1", std::nullopt);
    api->ContactUs();
    EXPECT_EQ(Drain(), "vibrate(40)\nsaveUserId(<null>)\nsaveUserInfo(\xC3\xBC,t)\nsendEvents(cat,<null>,lab)\n"
                       "sendEvent(Exit,{\"ext\":\"\xF0\x9F\x97\xA1\"})\nlogEvent(n,1,<null>)\nsendFeedback()\n");
}

TEST_F(JniBridge, NullTextsFromJavaAreNull) {
    SetMode("null");
    auto api = Bridge();
    EXPECT_EQ(api->GetHttpHeader(), std::nullopt);
    EXPECT_EQ(api->GetAppId(), std::nullopt); // Java's null, not the "0" of a missing class
    EXPECT_EQ(api->GetNotifyData(), std::nullopt);
    // Java's null counts as an empty version here, whereas a failed call falls back to "1.0" from
    // PlatformInfo.
    EXPECT_EQ(api->GetVersionName(), "-");
}

TEST_F(JniBridge, OpeningStopsAtAMissingThirdClass) {
    engine::LogCapture log;
    auto api = Bridge(std::string(kAppId) + ".missingbridge");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "API initialize failed!"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // This package answers 418 and the usual one 417, so the value shows which package's class was
    // called.
    EXPECT_EQ(api->GetAppId(), "418");
    api->HidePlatformSplash();
    // Its analytics class exists but comes after the missing one.
    api->ReportEventByFireBase("Exit", "{}");
    api->ContactUs();
    EXPECT_FALSE(api->GetNotifyPermissionState());
    // The event and ContactUs are absent, so neither got as far as Java.
    EXPECT_EQ(Drain(), "getAppId()\nhideAndroidSplash()\n");
}

TEST_F(JniBridge, NoClassAtAllAnswersEveryDefault) {
    engine::LogCapture log;
    auto api = Bridge(std::string(kAppId) + ".absent");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "API initialize failed!"), 1);
    EXPECT_EQ(api->GetDeviceId(), std::nullopt);
    EXPECT_EQ(api->GetAppId(), "0");
    EXPECT_EQ(api->GetVersionName(), "1.0-");
    EXPECT_EQ(Drain(), "");
}

TEST_F(JniBridge, ThrowingJavaMethodsAnswerTheirDefaultsAndAreLogged) {
    // The bridge is opened in normal mode and the log capture begins after the switch, so only the
    // failing calls below are counted.
    auto api = Bridge();
    SetMode("throw");
    engine::LogCapture log;
    EXPECT_EQ(api->GetAppId(), "0");
    EXPECT_EQ(api->GetInstallTime(), 0);
    EXPECT_EQ(api->GetVersionCode(), 0);
    EXPECT_FALSE(api->GetNotifyPermissionState());
    EXPECT_FALSE(api->OpenInMarket("x"));
    EXPECT_EQ(api->GetVersionName(), "1.0-");
    EXPECT_EQ(api->eudd("x"), std::nullopt);
    api->HidePlatformSplash();
    // One error for each of the eight calls above, the void one included.
    ASSERT_EQ(log.Lines().size(), 8u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find("java.lang.IllegalStateException: thrown by"), std::string::npos) << line.text;
    }
    EXPECT_NE(log.Lines()[0].text.find(std::string(kAppId) + ".util.Utility.getAppId"), std::string::npos);

    // The exception was cleared: the next call works.
    SetMode("normal");
    EXPECT_EQ(api->GetAppId(), "417");
}

TEST_F(JniBridge, MissingMethodAnswersTheFallback) {
    const auto cls = control_->OpenClass(std::string(kAppId) + ".util.Utility");
    ASSERT_NE(cls, nullptr);
    engine::LogCapture log;
    EXPECT_EQ(control_->CallString(*cls, "noSuchMethod", {}, "fallback"), "fallback");
    // The method exists, but not with an int result.
    EXPECT_EQ(control_->CallInt(*cls, "getAppId", {}, -1), -1);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("NoSuchMethodError"), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(control_->CallString(*cls, "getAppId", {}, "fallback"), "417");
}

TEST_F(JniBridge, ManyCallsLeaveNoLocalReferencesBehind) {
    // The game never returns to Java, so every reference a call leaves would
    // stay; the VM's checks warn past a few dozen.
    auto api = Bridge();
    // The loop itself only checks the answers. Leaked references show up as a VM warning, which
    // TearDown looks for.
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(api->GetDeviceId(), "device-\xC3\xA9-\xF0\x9F\x97\xA1");
        api->ReportEventByFireBase("E", "{}");
    }
    // The failing path creates references of its own, such as the exception and its text, and must
    // release them too.
    SetMode("throw");
    for (int i = 0; i < 100; ++i) {
        // Takes up the error line that each throwing call logs.
        engine::LogCapture quiet;
        api->GetDeviceId();
    }
    SetMode("normal");
    Drain();
}

} // namespace
} // namespace bb
