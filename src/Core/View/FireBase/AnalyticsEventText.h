#pragma once

#include <cstdint>
#include <string>

namespace bb {

// The analytics event catalogue: each event's name and its "ext" text, kept
// here so every sender uses the very same texts. The senders: the battle
// settlement ("Level Records", "Behavioral", "Settlement" on a win,
// "Development", in that order), the hero's death ("Settlement" lost, sent by
// FirebaseManager), the pause ("Exit", ext = FirebaseManager::curUI) and the
// board screen's draws ("DrawCard").
struct AnalyticsEventText {
    static constexpr const char* LevelRecords = "Level Records";
    static constexpr const char* Behavioral = "Behavioral";
    static constexpr const char* Settlement = "Settlement";
    static constexpr const char* Development = "Development";
    static constexpr const char* Exit = "Exit";
    static constexpr const char* DrawCard = "DrawCard";

    // "Curlevel {0}@LevelCount {1}": the level before any level-up, its attempts.
    static std::string LevelRecordsExt(int32_t curLevel, int32_t levelCount);
    // "AtkCount {0}@DefCount {1}@DefSucCount {2}".
    static std::string BehavioralExt(int32_t atkCount, int32_t defCount, int32_t defSucCount);
    // "Level {0}@Win @Why @Attack {1}@Hp {2}@GetCoin {3}": the level after the level-up.
    static std::string SettlementWinExt(int32_t level, int32_t attack, int32_t hp, int32_t getCoin);
    // "Level {0}@Lose @Why {1} @Attack {2}@Hp 0@GetCoin {3}": {1} the killer's configuration id.
    static std::string SettlementLoseExt(int32_t level, int32_t killerConfigId, int32_t attack, int32_t getCoin);
    // "Coin {0}@AddAttack {1}".
    static std::string DevelopmentExt(int32_t coin, int32_t addAttack);
    // "DrawCount {0}@BreakCount {1}".
    static std::string DrawCardExt(int32_t drawCount, int32_t breakCount);
};

} // namespace bb
