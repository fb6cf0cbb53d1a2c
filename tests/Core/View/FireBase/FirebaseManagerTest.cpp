/*
 * Drives the analytics manager through whole game starts and battles, and checks the calls that
 * reach the platform bridge and the attempt counts kept in preferences. The fixture swaps in a
 * recording bridge, a temporary preferences directory and fixed clocks, so sent parameters can be
 * compared exactly. Since the manager, the event manager and the preferences are shared instances,
 * they are reset before each fixture test. Tests seed preferences first, then call Init, then
 * start battles with InitLevelData or dispatch events. A simulated restart replaces the bridge and
 * the manager but keeps the preferences, which is how persistence is proved.
 */
#include "Core/View/FireBase/FirebaseManager.h"

#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/View/FireBase/AnalyticsEventText.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Preferences.h"
#include "Engine/Core/Time.h"
#include "analytics/Basic/AnalyticsUtil.h"
#include "platform/Core/PlatformAPI.h"
#include "support/RecordingBackend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bb {
namespace {

using test::RecordingBackend;
using test::TempDir;

TEST(AnalyticsCatalogue, EveryExtTextIsExact) {
    // Spaces count as much as the numbers: a win leaves "Why" blank but keeps its trailing space,
    // and a loss has a space between the cause and the next "@". Two calls take their arguments in
    // another order than the text shows them: SettlementLoseExt(7, 301, 25, 60) gives the cause
    // before the attack, as its text does, while DrawCardExt(3, 2) prints the draws first.
    const std::pair<std::string, std::string> texts[] = {
        {AnalyticsEventText::LevelRecordsExt(2, 3), "Curlevel 2@LevelCount 3"},
        {AnalyticsEventText::BehavioralExt(5, 4, 1), "AtkCount 5@DefCount 4@DefSucCount 1"},
        {AnalyticsEventText::SettlementWinExt(50, 120, 87, 340), "Level 50@Win @Why @Attack 120@Hp 87@GetCoin 340"},
        {AnalyticsEventText::SettlementLoseExt(7, 301, 25, 60), "Level 7@Lose @Why 301 @Attack 25@Hp 0@GetCoin 60"},
        {AnalyticsEventText::DevelopmentExt(1500, 42), "Coin 1500@AddAttack 42"},
        {AnalyticsEventText::DrawCardExt(3, 2), "DrawCount 3@BreakCount 2"},
        {AnalyticsEventText::DevelopmentExt(-1, 0), "Coin -1@AddAttack 0"},
    };
    for (const auto& [text, expected] : texts) {
        EXPECT_EQ(text, expected);
    }
    const std::pair<const char*, const char*> names[] = {
        {AnalyticsEventText::LevelRecords, "Level Records"},
        {AnalyticsEventText::Behavioral, "Behavioral"},
        {AnalyticsEventText::Settlement, "Settlement"},
        {AnalyticsEventText::Development, "Development"},
        {AnalyticsEventText::Exit, "Exit"},
        {AnalyticsEventText::DrawCard, "DrawCard"},
    };
    for (const auto& [name, expected] : names) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare
        // addresses.
        EXPECT_STREQ(name, expected);
    }
}

class FirebaseManagerTest : public ::testing::Test {
protected:
    // Leaves the manager without Init, so a test can still write preferences that Init is going to
    // read. The event manager is initialised here, ahead of the manager whose handlers it will
    // call.
    void SetUp() override {
        engine::Preferences::ResetSharedForTest(dir_.Path());
        // The last two bytes are one non-ASCII character in UTF-8, so tests comparing this id also
        // show that it passes through unaltered.
        NewBridge("device-\xC3\xA9");
        AnalyticsUtil::ResetForTest();
        engine::Time::SetRealClock([] { return 3.5; });
        engine::Time::SetWallClock([] { return int64_t{1'700'000'000'123}; });
        EventMgr::ResetInstanceForTest();
        EventMgr::Instance().Init();
        FirebaseManager::ResetInstanceForTest();
    }
    // The manager goes first, while the event manager it listens to still exists. Release must
    // cope with a manager that was already released by the test itself.
    void TearDown() override {
        FirebaseManager::Instance().Release();
        EventMgr::Instance().Release();
        AnalyticsUtil::ResetForTest();
        PlatformAPI::ResetForTest();
        engine::Time::ResetForTest();
    }

    // A fresh game start: a new bridge (answering deviceId) and a new manager.
    void NewBridge(const NullableString& deviceId) {
        auto owned = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before ownership moves to PlatformAPI. It stays usable until
        // the next ResetForTest, and after a restart it refers to the new recorder, so calls made
        // to the earlier bridge no longer show up in Sent().
        backend_ = owned.get();
        backend_->strings["getDeviceId"] = deviceId;
        PlatformAPI::ResetForTest(std::move(owned), PlatformInfo{"com.blockblade.game", "1.0", true});
        PlatformAPI::API().Initialize();
    }
    // Preferences are deliberately not reset, so whatever the previous manager stored is what the
    // new one finds in Init. The default id differs from the one in SetUp, which lets a test tell
    // the two starts apart.
    FirebaseManager& Restart(const NullableString& deviceId = "device-2") {
        FirebaseManager::Instance().Release();
        NewBridge(deviceId);
        FirebaseManager::ResetInstanceForTest();
        FirebaseManager& manager = FirebaseManager::Instance();
        manager.Init();
        return manager;
    }
    std::vector<RecordingBackend::Call> Sent() const { return backend_->CallsOf("sendEvent"); }
    // The fallback text separates a missing key from a stored empty text, which is a case of its
    // own in the recovery tests.
    std::string StoredAttempts() const { return engine::Preferences::Shared().GetString("attemptDic", "<absent>"); }

    TempDir dir_;
    RecordingBackend* backend_ = nullptr;
};

TEST_F(FirebaseManagerTest, FirstStartHandsTheDeviceIdOverOnce) {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    EXPECT_EQ(manager.deviceId, "device-\xC3\xA9");
    EXPECT_EQ(engine::Preferences::Shared().GetInt("ReportFirstEnter"), 1);
    // ASSERT rather than EXPECT, because the next line indexes the first call and must not run on
    // an empty list.
    ASSERT_EQ(backend_->CallsOf("saveUserId").size(), 1u);
    EXPECT_EQ(backend_->CallsOf("saveUserId")[0].Text(0), "device-\xC3\xA9");

    // The second start has another device id and still hands nothing over: the stored
    // ReportFirstEnter flag decides, not a comparison of ids.
    Restart();
    EXPECT_TRUE(backend_->CallsOf("saveUserId").empty());
}

TEST_F(FirebaseManagerTest, WithoutDeviceIdTheNullIsHandedOverAndInfoIsEmpty) {
    // No Init has run before this, so the flag is still unset and the restart counts as the first
    // start.
    FirebaseManager& manager = Restart(std::nullopt);
    ASSERT_EQ(backend_->CallsOf("saveUserId").size(), 1u);
    EXPECT_EQ(backend_->CallsOf("saveUserId")[0].Text(0), "<null>");
    EXPECT_EQ(manager.GetBasicInfo(), "");
    // Marked as done all the same.
    EXPECT_EQ(engine::Preferences::Shared().GetInt("ReportFirstEnter"), 1);
}

TEST_F(FirebaseManagerTest, EventsGoToTheBridgeWithDeviceIdAndWallClock) {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    manager.SendEventWithInfo(AnalyticsEventText::Exit, "OpenMainUI");

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].cls, "com.blockblade.game.analytics.FirebaseAnalyticsHelper");
    EXPECT_EQ(sent[0].Text(0), "Exit");
    // ordered_json keeps the keys as they were sent; plain nlohmann::json sorts them, which would
    // put "app_runtime" first and hide the real order.
    const auto params = nlohmann::ordered_json::parse(sent[0].Text(1));
    std::vector<std::string> keys;
    for (const auto& item : params.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"info", "local_time", "app_runtime", "ext"}));
    EXPECT_EQ(params["info"], "device-\xC3\xA9");
    // Both clock values travel as JSON strings, not numbers.
    EXPECT_EQ(params["local_time"], "1700000000123");
    EXPECT_EQ(params["app_runtime"], "3.5");
    EXPECT_EQ(params["ext"], "OpenMainUI");

    // "Exit" with no view opened yet carries no "ext".
    manager.SendEventWithInfo(AnalyticsEventText::Exit, manager.curUI);
    // Sent() is called again because the earlier result is a copy that holds only the first event.
    EXPECT_FALSE(nlohmann::json::parse(Sent()[1].Text(1)).contains("ext"));
}

TEST_F(FirebaseManagerTest, AttemptsAreCountedPerLevelAndSurviveARestart) {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    EXPECT_EQ(StoredAttempts(), "<absent>");
    int32_t level = 2;
    // The lambda captures level by reference, so assigning level later changes what the next
    // InitLevelData counts.
    manager.getGameLevel = [&] { return level; };
    manager.InitLevelData(); // lost
    manager.InitLevelData(); // retry lost
    manager.InitLevelData(); // retry won
    level = 3;
    manager.InitLevelData();
    // Every battle start counts, whatever its outcome: three starts on level 2 give 3, one start
    // on level 3 gives 1.
    EXPECT_EQ(*manager.attemptDic.Find(2), 3);
    EXPECT_EQ(*manager.attemptDic.Find(3), 1);
    EXPECT_EQ(StoredAttempts(), R"([{"Key":2,"Value":3},{"Key":3,"Value":1}])");

    FirebaseManager& restarted = Restart();
    ASSERT_EQ(restarted.attemptDic.Count(), 2u);
    EXPECT_EQ(*restarted.attemptDic.Find(2), 3);
    restarted.getGameLevel = [] { return 1; };
    restarted.InitLevelData();
    // The map keeps its order; a new level goes last.
    EXPECT_EQ(StoredAttempts(), R"([{"Key":2,"Value":3},{"Key":3,"Value":1},{"Key":1,"Value":1}])");
}

TEST_F(FirebaseManagerTest, ACountAtTheTopStaysThere) {
    // 2147483647 is the largest int32_t, so one more would be signed overflow; the count must
    // saturate instead.
    engine::Preferences::Shared().SetString("attemptDic", R"([{"Key":1,"Value":2147483647}])");
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    manager.InitLevelData();
    EXPECT_EQ(StoredAttempts(), R"([{"Key":1,"Value":2147483647}])");
}

// Kept and logged like an unreadable text; counting starts again.
TEST_F(FirebaseManagerTest, AnAttemptEntryThatIsNotATextIsBackedUpAndLogged) {
    engine::Preferences::Shared().SetInt("attemptDic", 7);
    engine::LogCapture log;
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    // The backup keeps the integer type of the original entry. The fallback -1 would show that no
    // backup was made.
    EXPECT_EQ(engine::Preferences::Shared().GetInt("attemptDic.corrupt", -1), 7);
    EXPECT_TRUE(log.Contains("attemptDic could not be read (not a text)"));
    EXPECT_EQ(StoredAttempts(), "{}");
    // A second failed read would need another backup key, so the absence of "attemptDic.corrupt.2"
    // shows that the first start left a readable entry.
    Restart();
    EXPECT_FALSE(engine::Preferences::Shared().HasKey("attemptDic.corrupt.2"));
}

struct StoredAttemptsCase {
    // Becomes part of the generated test name, so it has to be unique and limited to characters
    // GoogleTest accepts there.
    const char* name;
    std::string stored;
    std::string recovered; // the stored text afterwards
    // True if the text counts as damaged, which means one logged error and a backup; false if it
    // must be left untouched.
    bool reported;
};

// Joins the fixture with a parameter, so each stored text runs with the same SetUp and TearDown as
// the plain tests.
class FirebaseAttemptRecovery : public FirebaseManagerTest, public ::testing::WithParamInterface<StoredAttemptsCase> {};

TEST_P(FirebaseAttemptRecovery, UnreadableTextIsBackedUpAndLogged) {
    const StoredAttemptsCase& c = GetParam();
    engine::Preferences::Shared().SetString("attemptDic", c.stored);
    engine::LogCapture log;
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();

    EXPECT_EQ(StoredAttempts(), c.recovered);
    // One error is expected per start, not per bad entry: "OneBadEntryAmongGoodOnes" holds two
    // unusable items and still logs once.
    int errors = 0;
    for (const auto& line : log.Lines()) {
        errors += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    if (c.reported) {
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.Contains("attemptDic could not be read"));
        EXPECT_TRUE(log.Contains("attemptDic.corrupt"));
        // The backup is the complete original text, including entries that were recovered.
        EXPECT_EQ(engine::Preferences::Shared().GetString("attemptDic.corrupt", "<absent>"), c.stored);
        // Made once: the next start reads the repaired text.
        engine::LogCapture again;
        Restart();
        EXPECT_FALSE(again.Contains("could not be read"));
        EXPECT_FALSE(engine::Preferences::Shared().HasKey("attemptDic.corrupt.2"));
    } else {
        EXPECT_EQ(errors, 0);
        EXPECT_FALSE(engine::Preferences::Shared().HasKey("attemptDic.corrupt"));
    }
    // Counting goes on from what could be read.
    manager.getGameLevel = [] { return 1; };
    manager.InitLevelData();
    // Only a lower bound fits all cases: one text already holds 2 attempts for level 1, the others
    // leave no usable entry for it.
    EXPECT_GE(*manager.attemptDic.Find(1), 1);
}

// Damage is judged per entry where the text parses as a list:
// [{"Key":1,"Value":-3},{"Key":2,"Value":0}] loses the negative count and keeps the zero. If
// nothing survives, or the text is no list at all, "{}" is stored. An empty object passes as an
// empty map, but an object with members does not.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, FirebaseAttemptRecovery,
    ::testing::Values(StoredAttemptsCase{"EmptyText", "", "", false},
                      StoredAttemptsCase{"EmptyObject", "{}", "{}", false},
                      StoredAttemptsCase{"EmptyList", "[]", "[]", false},
                      StoredAttemptsCase{"IgnoresUnknownMembers", R"([{"Key":1,"Value":2,"$id":"1"}])",
                                         R"([{"Key":1,"Value":2,"$id":"1"}])", false},
                      StoredAttemptsCase{"NotJson", "Key=1", "{}", true},
                      StoredAttemptsCase{"Truncated", R"([{"Key":1,"Val)", "{}", true},
                      StoredAttemptsCase{"ObjectWithMembers", R"({"1":2})", "{}", true},
                      StoredAttemptsCase{"Number", "5", "{}", true}, StoredAttemptsCase{"Null", "null", "{}", true},
                      StoredAttemptsCase{"OneBadEntryAmongGoodOnes", R"([{"Key":4,"Value":2},{"Key":"x","Value":1},7])",
                                         R"([{"Key":4,"Value":2}])", true},
                      StoredAttemptsCase{"OutOfRange", R"([{"Key":1,"Value":99999999999}])", "{}", true},
                      StoredAttemptsCase{"NotInteger", R"([{"Key":1,"Value":1.5}])", "{}", true},
                      StoredAttemptsCase{"NegativeCount", R"([{"Key":1,"Value":-3},{"Key":2,"Value":0}])",
                                         R"([{"Key":2,"Value":0}])", true}),
    [](const ::testing::TestParamInfo<StoredAttemptsCase>& info) { return info.param.name; });

TEST_F(FirebaseManagerTest, HeroDeathSendsTheLostSettlement) {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    manager.getGameLevel = [] { return 7; };
    manager.getBattleKillCoins = [] { return 60; };
    // The event carries attack then cause, the reverse of their order in the text. Level and coins
    // come from the two callbacks, and Hp is 0 for a loss.
    EventMgr::Instance().Dispatch(EEventType::PlayerDie, int32_t{25}, int32_t{301});

    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Text(0), "Settlement");
    EXPECT_EQ(nlohmann::json::parse(sent[0].Text(1))["ext"], "Level 7@Lose @Why 301 @Attack 25@Hp 0@GetCoin 60");
}

TEST_F(FirebaseManagerTest, DefencePressesAreCountedPerBattle) {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    // The counters do not exist until InitLevelData starts a battle, so the handler has to check
    // for null.
    EXPECT_EQ(manager.BehavioralData, nullptr);
    EventMgr::Instance().Dispatch(EEventType::DefCountDown); // before any battle: ignored

    manager.InitLevelData();
    EventMgr::Instance().Dispatch(EEventType::DefCountDown);
    EventMgr::Instance().Dispatch(EEventType::DefCountDown);
    EXPECT_EQ(manager.BehavioralData->DefCount, 2);
    EXPECT_EQ(manager.BehavioralData->AtkCount, 0);

    // A new battle starts from zero instead of adding to the 2 presses of the last one.
    manager.InitLevelData();
    EXPECT_EQ(manager.BehavioralData->DefCount, 0);
}

TEST_F(FirebaseManagerTest, ReleaseStopsBothHandlers) {
    FirebaseManager& manager = FirebaseManager::Instance();
    manager.Init();
    manager.InitLevelData();
    manager.Release();
    EventMgr::Instance().Dispatch(EEventType::DefCountDown);
    EventMgr::Instance().Dispatch(EEventType::PlayerDie, int32_t{1}, int32_t{2});
    // The battle data outlives Release, so an unchanged count can still be read as proof that the
    // handler did not run.
    EXPECT_EQ(manager.BehavioralData->DefCount, 0);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace bb
