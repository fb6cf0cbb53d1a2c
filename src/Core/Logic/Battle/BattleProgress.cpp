/*
 * Holds the current battle's level and sword in one static object shared by all callers.
 */
#include "Core/Logic/Battle/BattleProgress.h"

namespace bb {
namespace {

struct Progress {
    int32_t gameLevel = 1;
    SwordValues sword;
};

Progress& Current() {
    static Progress progress;
    return progress;
}

} // namespace

int32_t BattleProgress::GetGameLevel() {
    return Current().gameLevel;
}

// The reference points into the shared object, so a later Set or Reset changes what its holder
// sees.
const SwordValues& BattleProgress::GetSword() {
    return Current().sword;
}

void BattleProgress::Set(int32_t gameLevel, const SwordValues& sword) {
    Current() = Progress{gameLevel, sword};
}

void BattleProgress::Reset() {
    Current() = Progress{};
}

} // namespace bb
