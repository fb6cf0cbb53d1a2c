/*
 * Makes a charger that is disabled from the start.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/NoneCharger.h"

namespace bb {

std::shared_ptr<NoneCharger> NoneCharger::Create() {
    auto charger = std::make_shared<NoneCharger>();
    // Charge and maximum are both 0, so Ready would be true at once if Enable stayed set.
    charger->Enable = false;
    return charger;
}

} // namespace bb
