/*
 * Checks the JSON parameter text that AnalyticsUtil builds and hands to its event sender, and what
 * it does when the sender or a getter is unset. The fixture puts a recorder in the sender's place,
 * so a sent event ends up as a name and parameter pair that the test body then compares. The hooks
 * and the clock are reached through static calls and outlive a single test, which is why they are
 * reset around each one.
 */
#include "analytics/Basic/AnalyticsUtil.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace bb {
namespace {

class AnalyticsUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsUtil::ResetForTest();
        // A fixed clock makes the expected text exact; 12.5 has an exact binary form, so no
        // rounding can show in it.
        engine::Time::SetRealClock([] { return 12.5; });
        // The recorder keeps a pointer to this fixture, so it may be called only while the test
        // object lives.
        AnalyticsUtil::EventSender() = [this](const std::string& name, const std::string& params) {
            sent_.emplace_back(name, params);
        };
    }
    void TearDown() override {
        AnalyticsUtil::ResetForTest();
        engine::Time::ResetForTest();
    }

    std::vector<std::pair<std::string, std::string>> sent_;
};

TEST_F(AnalyticsUtilTest, MembersComeInTheirFixedOrder) {
    // The value is too large for 32 bits and must arrive with all 13 digits, as a JSON string and
    // not a number.
    AnalyticsUtil::ServerTimeGetter() = [] { return int64_t{1'700'000'000'123}; };
    AnalyticsUtil::SendEvent("Level Records", "Curlevel 2@LevelCount 3", "device-1");
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].first, "Level Records");
    // The raw text is compared because parsing into nlohmann::json would sort the members and hide
    // their order.
    EXPECT_EQ(sent_[0].second, R"({"info":"device-1","local_time":"1700000000123","app_runtime":"12.5",)"
                               R"("ext":"Curlevel 2@LevelCount 3"})");
}

TEST_F(AnalyticsUtilTest, EmptyExtAndInfoLeaveOnlyTheThreeBasicMembers) {
    // No time getter either: "local_time" is "0".
    for (const NullableString& empty : {NullableString(), NullableString("")}) {
        // Both passes share one recorder, so it is emptied for the size check to mean one event
        // per pass.
        sent_.clear();
        AnalyticsUtil::SendEvent("Exit", empty, empty);
        ASSERT_EQ(sent_.size(), 1u);
        EXPECT_EQ(sent_[0].second, R"({"info":"","local_time":"0","app_runtime":"12.5"})");
    }
}

TEST_F(AnalyticsUtilTest, EveryTextIsEscaped) {
    // Each pair holds the input and the JSON string expected for it, with its surrounding quotes.
    const std::pair<std::string, std::string> cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\ttab", R"("two\nlines\ttab")"},
        {std::string("ctl\x01", 4), R"("ctl\u0001")"},
        {"\xE5\x89\x91", "\"\xE5\x89\x91\""},               // UTF-8 stays as it is
        {std::string("bad\xFF", 4), "\"bad\xEF\xBF\xBD\""}, // not UTF-8: U+FFFD
    };
    for (const auto& [text, json] : cases) {
        sent_.clear();
        // The same text goes in as both ext and info, so one event checks the escaping of both
        // members.
        AnalyticsUtil::SendEvent("E", text, text);
        ASSERT_EQ(sent_.size(), 1u);
        EXPECT_EQ(sent_[0].second,
                  "{\"info\":" + json + ",\"local_time\":\"0\",\"app_runtime\":\"12.5\",\"ext\":" + json + "}");
    }
}

TEST_F(AnalyticsUtilTest, BasicInfoSendTakesInfoFromTheGetter) {
    AnalyticsUtil::BasicInfoGetter() = [] { return NullableString("device-9"); };
    AnalyticsUtil::SendEventBasicInfo("DrawCard", "DrawCount 1@BreakCount 0");
    ASSERT_EQ(sent_.size(), 1u);
    const auto params = nlohmann::ordered_json::parse(sent_[0].second);
    EXPECT_EQ(params["info"], "device-9");
    EXPECT_EQ(params["ext"], "DrawCount 1@BreakCount 0");

    // An unset getter counts as no info.
    AnalyticsUtil::BasicInfoGetter() = nullptr;
    AnalyticsUtil::SendEventBasicInfo("DrawCard", "x");
    // The first event is still recorded, so this one is at index 1.
    EXPECT_EQ(nlohmann::ordered_json::parse(sent_[1].second)["info"], "");
}

TEST_F(AnalyticsUtilTest, UnsetSenderLogsItsErrorAndDropsTheEvent) {
    AnalyticsUtil::EventSender() = nullptr;
    // The capture must exist before the call it is to observe.
    engine::LogCapture log;
    AnalyticsUtil::SendEvent("Exit", "x", "y");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EventSender is null, please set it first!"), 1);
    // Together with the count above, this shows that the error is the only line logged.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(AnalyticsUtilTest, RuntimeIsWrittenWithAPointWhateverTheLocale) {
    {
        test::DecimalCommaLocale german;
        engine::Time::SetRealClock([] { return 1.25; });
        // Formatting that followed this locale would give "1,25".
        EXPECT_EQ(nlohmann::json::parse(AnalyticsUtil::BuildParams("", ""))["app_runtime"], "1.25");
    }
    // Single precision: the digits a float keeps.
    engine::Time::SetRealClock([] { return 100.0 / 3.0; });
    // The double is 33.3333333333..., but the nearest float is about 33.3333321, which eight
    // significant digits write as 33.333332.
    EXPECT_EQ(nlohmann::json::parse(AnalyticsUtil::BuildParams("", ""))["app_runtime"], "33.333332");
}

} // namespace
} // namespace bb
