#pragma once

#include "Core/Model/Battle/BehavioralData.h"
#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Singleton.h"
#include "Core/Share/Tools/SlotOrderMap.h"
#include "platform/Core/IPlatformAPI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bb {

// Binds the analytics sender to the platform bridge, counts the battles begun
// on each level and the hero's behaviour in the current battle, and reports
// the hero's death. The other reports are sent by their own screens and
// managers with the texts of AnalyticsEventText.
//
// Preferences entries: "ReportFirstEnter" (integer, 1 once the device id was
// handed to the native layer as the user id) and "attemptDic" (the attempts
// as compact JSON: "{}" when empty, else [{"Key":level,"Value":attempts},...]
// in the map's order). An "attemptDic" that cannot be read (or is not a
// text) is kept under a backup key ("attemptDic.corrupt", ...), logged, and
// counting goes on with the entries that could be read. A count stops at
// 2147483647.
class FirebaseManager : public Singleton<FirebaseManager> {
public:
    static constexpr const char* kReportFirstEnterKey = "ReportFirstEnter";
    static constexpr const char* kAttemptDicKey = "attemptDic";

    FirebaseManager();

    void Init();
    void Release();
    // A battle begins: fresh counters, one more attempt on the current level,
    // stored at once.
    void InitLevelData();
    // key is the event name, info its "ext" text.
    void SendEventWithInfo(const std::string& key, const NullableString& info);
    std::string GetBasicInfo() const;
    int64_t GetServerTime() const;
    static int64_t GetCurrentUnixTimeStampMil();

    // PlayerDie (20055): int1 the hero's attack, int2 the killer's
    // configuration id.
    void PlayerDie(CoreEvent& e);
    // DefCountDown (20056).
    void DefCountDown(CoreEvent& e);

    // The device id from the bridge; null when the native layer has none.
    NullableString deviceId;
    // The event id name of the last view-open request ("OpenMainUI", ...),
    // set by the view framework; null until the first.
    NullableString curUI;
    // The current battle's counters; null before the first battle.
    std::unique_ptr<bb::BehavioralData> BehavioralData;
    // Battles begun per game level, in the order the levels were first met.
    SlotOrderMap<int32_t, int32_t> attemptDic;

    // What this manager reads from parts of the game that own it: the saved
    // record's game level (UserDataController::GetGameLevel) and the running
    // battle's kill coins (its KillCoinManager's curAddCoin). Bound at
    // start-up; until then a new record's level 1 and no coins.
    std::function<int32_t()> getGameLevel;
    std::function<int32_t()> getBattleKillCoins;

private:
    void LoadAttempts();
};

} // namespace bb
