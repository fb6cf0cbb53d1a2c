/*
 * Connects the analytics helper to the platform, counts the attempts at each level and reports a
 * lost battle. Init installs the hooks, loads the saved counts and subscribes to the bus;
 * InitLevelData then starts fresh battle counters, raises the current level's count and saves it.
 * The counts are stored in the preferences as JSON text, and whatever part of a damaged text can
 * still be read is kept.
 */
#include "Core/View/FireBase/FirebaseManager.h"

#include "Core/Share/Common/Mathf.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"
#include "Core/View/FireBase/AnalyticsEventText.h"
#include "Engine/Core/Preferences.h"
#include "Engine/Core/Time.h"
#include "analytics/Basic/AnalyticsUtil.h"
#include "platform/Core/PlatformAPI.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace bb {
namespace {

using Attempts = SlotOrderMap<int32_t, int32_t>;

// The saved record's form of a map with integer keys.
std::string WriteAttempts(const Attempts& attempts) {
    // No attempts are written as an empty object, the one object form that ReadAttempts accepts
    // without a problem.
    if (attempts.Empty()) {
        return "{}";
    }
    // Two attempts at level 3 become [{"Key":3,"Value":2}]; the ordered type keeps Key ahead of
    // Value.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [level, count] : attempts) {
        nlohmann::ordered_json entry;
        entry["Key"] = level;
        entry["Value"] = count;
        list.push_back(std::move(entry));
    }
    return list.dump();
}

// Accepts only whole numbers that fit 32 bits and leaves out untouched otherwise: 2.5 and
// 3000000000 both fail.
bool AsInt32(const nlohmann::json& entry, const char* name, int32_t& out) {
    const auto it = entry.find(name);
    if (it == entry.end() || !it->is_number_integer()) {
        return false;
    }
    // Unsigned values are compared as unsigned, since a very large one would turn negative if it
    // were read as int64_t first.
    if (it->is_number_unsigned() ? it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                 : (it->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                    it->get<int64_t>() > std::numeric_limits<int32_t>::max())) {
        return false;
    }
    out = static_cast<int32_t>(it->get<int64_t>());
    return true;
}

// Reads what it can; problem names what it could not (empty when all of it).
// An empty text counts as "{}".
Attempts ReadAttempts(const std::string& text, std::string& problem) {
    Attempts attempts;
    if (text.empty()) {
        return attempts;
    }
    // With exceptions turned off, malformed text gives a discarded value that can be tested here.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problem = "not JSON";
    } else if (root.is_object()) {
        if (!root.empty()) {
            problem = "an object with members";
        }
    } else if (!root.is_array()) {
        problem = "neither a list nor an empty object";
    } else {
        // A bad entry costs only itself: of three entries with one negative Value, two are kept
        // and the problem reports one skipped.
        int skipped = 0;
        for (const nlohmann::json& entry : root) {
            int32_t level = 0;
            int32_t count = 0;
            if (entry.is_object() && AsInt32(entry, "Key", level) && AsInt32(entry, "Value", count) && count >= 0) {
                attempts.Set(level, count);
            } else {
                ++skipped;
            }
        }
        if (skipped > 0) {
            problem = std::to_string(skipped) + " entries without an integer Key and a Value of 0 or more";
        }
    }
    return attempts;
}

} // namespace

// The default getters make both calls valid before real ones are assigned: level 1 and no coins.
FirebaseManager::FirebaseManager() : getGameLevel([] { return 1; }), getBattleKillCoins([] { return 0; }) {}

void FirebaseManager::Init() {
    // The hooks capture nothing and look up the instance at each call.
    AnalyticsUtil::BasicInfoGetter() = [] { return NullableString(FirebaseManager::Instance().GetBasicInfo()); };
    AnalyticsUtil::ServerTimeGetter() = [] { return FirebaseManager::Instance().GetServerTime(); };
    AnalyticsUtil::EventSender() = [](const std::string& eventName, const std::string& paramsJson) {
        PlatformAPI::API().ReportEventByFireBase(eventName, paramsJson);
    };

    deviceId = PlatformAPI::API().GetDeviceId();

    engine::Preferences& prefs = engine::Preferences::Shared();
    // The flag limits SaveUserId to the first start with these preferences; the device id must
    // already have been fetched above.
    if (prefs.GetInt(kReportFirstEnterKey, 0) == 0) {
        prefs.SetInt(kReportFirstEnterKey, 1);
        PlatformAPI::API().SaveUserId(deviceId);
    }

    LoadAttempts();

    EventMgr::Instance().Register<&FirebaseManager::PlayerDie>(EEventType::PlayerDie, this);
    EventMgr::Instance().Register<&FirebaseManager::DefCountDown>(EEventType::DefCountDown, this);
}

// Has to run before InitLevelData, which writes the whole map back and would otherwise replace the
// saved counts with the current level alone.
void FirebaseManager::LoadAttempts() {
    engine::Preferences& prefs = engine::Preferences::Shared();
    // A missing key is a normal first start, so there is no backup and no error.
    if (!prefs.HasKey(kAttemptDicKey)) {
        attemptDic = Attempts();
        return;
    }
    std::string problem;
    if (prefs.HoldsString(kAttemptDicKey)) {
        attemptDic = ReadAttempts(prefs.GetString(kAttemptDicKey), problem);
    } else {
        attemptDic = Attempts();
        problem = "not a text";
    }
    if (problem.empty()) {
        return;
    }
    // The backup must come before SetString below overwrites the original value.
    const std::optional<std::string> backup = prefs.BackUp(kAttemptDicKey);
    Logger::LogError(std::string("attemptDic could not be read (") + problem + "); the text is kept under " +
                     backup.value_or("no key") + " and counting goes on with " + std::to_string(attemptDic.Count()) +
                     " readable entries");
    // The readable part replaces the text, so the backup is made once.
    prefs.SetString(kAttemptDicKey, WriteAttempts(attemptDic));
}

// Removes only the bus subscriptions; the hooks set by Init stay installed.
void FirebaseManager::Release() {
    EventMgr::Instance().Unregister<&FirebaseManager::PlayerDie>(EEventType::PlayerDie, this);
    EventMgr::Instance().Unregister<&FirebaseManager::DefCountDown>(EEventType::DefCountDown, this);
}

void FirebaseManager::InitLevelData() {
    // The type is qualified because the member of the same name hides it here.
    BehavioralData = std::make_unique<bb::BehavioralData>();
    const int32_t level = getGameLevel();
    // The sum is formed in 64 bits before it is clamped, so a count at the 32-bit maximum cannot
    // overflow.
    if (int32_t* count = attemptDic.Find(level)) {
        *count = Mathf::ClampToInt(int64_t{*count} + 1);
    } else {
        attemptDic.Add(level, 1);
    }
    // Saved at the start of the battle, so an attempt that is broken off still counts.
    engine::Preferences::Shared().SetString(kAttemptDicKey, WriteAttempts(attemptDic));
}

void FirebaseManager::SendEventWithInfo(const std::string& key, const NullableString& info) {
    AnalyticsUtil::SendEventBasicInfo(key, info);
}

// Without a device id this is an empty text.
std::string FirebaseManager::GetBasicInfo() const {
    return deviceId.value_or("");
}

int64_t FirebaseManager::GetServerTime() const {
    return GetCurrentUnixTimeStampMil();
}

int64_t FirebaseManager::GetCurrentUnixTimeStampMil() {
    return engine::Time::UnixTimeMillis();
}

// The event carries the attack in int1 and the killer's configuration id in int2, the reverse of
// the order in which the text takes them.
void FirebaseManager::PlayerDie(CoreEvent& e) {
    SendEventWithInfo(AnalyticsEventText::Settlement,
                      AnalyticsEventText::SettlementLoseExt(getGameLevel(), e.int2, e.int1, getBattleKillCoins()));
}

void FirebaseManager::DefCountDown(CoreEvent&) {
    // Defence is only pressed in a battle, which made the counters; a stray
    // event before the first battle is ignored.
    if (BehavioralData) {
        BehavioralData->DefCount += 1;
    }
}

} // namespace bb
