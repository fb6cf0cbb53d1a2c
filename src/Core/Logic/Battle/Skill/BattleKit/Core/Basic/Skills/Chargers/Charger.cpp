/*
 * Maps a configured charge type to the charger that implements it, with the configured value as
 * its maximum.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/Charger.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/AttackCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/CDCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/KillCharger.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/NoneCharger.h"
#include "Core/Share/Tools/Truncate.h"

namespace bb {

std::shared_ptr<Charger<>> Charger<void>::Create(::bb::ChargeType charge, float value) {
    switch (charge) {
    case ::bb::ChargeType::None:
        return NoneCharger::Create();
    case ::bb::ChargeType::CD:
        return CDCharger::Create(value);
    case ::bb::ChargeType::Attack:
        // Counts are whole numbers, so a configured 3.7 becomes a maximum of 3.
        return AttackCharger::Create(TruncToInt(value));
    case ::bb::ChargeType::Kill:
        return KillCharger::Create(TruncToInt(value));
    case ::bb::ChargeType::Rage:
        break;
    }
    // Callers have to expect null; SkillRunner::HasChargeType lets a skill without a charger match
    // no type, which keeps it out of charging and automatic casts.
    return nullptr;
}

} // namespace bb
