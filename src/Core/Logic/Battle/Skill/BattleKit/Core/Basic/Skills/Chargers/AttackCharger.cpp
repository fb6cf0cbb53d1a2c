/*
 * Builds the charger with its maximum and adds attacks to the count.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/AttackCharger.h"

#include <algorithm>

namespace bb {

std::shared_ptr<AttackCharger> AttackCharger::Create(int32_t max) {
    return Charger<int32_t>::Create<AttackCharger>(max);
}

void AttackCharger::Charge(int32_t value) {
    const int32_t old = charge;
    if (charge < max) {
        // Summed in 64 bits so a large value cannot overflow before the cut; 3 plus 5 with a
        // maximum of 6 gives 6.
        charge = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(charge) + value, max));
    }
    if (onValueChange) {
        onValueChange(old, charge, max);
    }
}

} // namespace bb
