/*
 * Fills a cooldown by time steps and takes one maximum off at release: with a maximum of 5, a
 * charge of 5.2 becomes 0.2.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/CDCharger.h"

namespace bb {

std::shared_ptr<CDCharger> CDCharger::Create(float max) {
    return Charger<float>::Create<CDCharger>(max);
}

void CDCharger::Release() {
    // A release before the cooldown is full leaves the charge as it is.
    if (charge >= max) {
        charge -= max;
    }
}

void CDCharger::Charge(float value) {
    if (charge < max) {
        charge += value;
    }
}

} // namespace bb
