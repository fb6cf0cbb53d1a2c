/*
 * Adds kills to the count; once it is full, further kills change nothing until a release or a
 * higher maximum.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/KillCharger.h"

#include <algorithm>

namespace bb {

std::shared_ptr<KillCharger> KillCharger::Create(int32_t max) {
    return Charger<int32_t>::Create<KillCharger>(max);
}

void KillCharger::Charge(int32_t value) {
    if (charge < max) {
        // The 64-bit sum keeps a large value from overflowing before the cut.
        charge = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(charge) + value, max));
    }
}

} // namespace bb
