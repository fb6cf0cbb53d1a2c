/*
 * Builds the analytics texts by joining labels and decimal numbers, with "@" between the parts.
 * The functions keep no state, and spaces and empty labels belong to the format.
 */
#include "Core/View/FireBase/AnalyticsEventText.h"

namespace bb {
namespace {

std::string N(int32_t value) {
    return std::to_string(value);
}

} // namespace

std::string AnalyticsEventText::LevelRecordsExt(int32_t curLevel, int32_t levelCount) {
    return "Curlevel " + N(curLevel) + "@LevelCount " + N(levelCount);
}

std::string AnalyticsEventText::BehavioralExt(int32_t atkCount, int32_t defCount, int32_t defSucCount) {
    return "AtkCount " + N(atkCount) + "@DefCount " + N(defCount) + "@DefSucCount " + N(defSucCount);
}

// A win has no killer, so the "@Why" label stays but carries no value.
std::string AnalyticsEventText::SettlementWinExt(int32_t level, int32_t attack, int32_t hp, int32_t getCoin) {
    return "Level " + N(level) + "@Win @Why @Attack " + N(attack) + "@Hp " + N(hp) + "@GetCoin " + N(getCoin);
}

// Level 3, killer 501, attack 20 and 7 coins give "Level 3@Lose @Why 501 @Attack 20@Hp 0@GetCoin
// 7"; health is fixed at 0.
std::string AnalyticsEventText::SettlementLoseExt(int32_t level, int32_t killerConfigId, int32_t attack,
                                                  int32_t getCoin) {
    return "Level " + N(level) + "@Lose @Why " + N(killerConfigId) + " @Attack " + N(attack) + "@Hp 0@GetCoin " +
           N(getCoin);
}

std::string AnalyticsEventText::DevelopmentExt(int32_t coin, int32_t addAttack) {
    return "Coin " + N(coin) + "@AddAttack " + N(addAttack);
}

std::string AnalyticsEventText::DrawCardExt(int32_t drawCount, int32_t breakCount) {
    return "DrawCount " + N(drawCount) + "@BreakCount " + N(breakCount);
}

} // namespace bb
