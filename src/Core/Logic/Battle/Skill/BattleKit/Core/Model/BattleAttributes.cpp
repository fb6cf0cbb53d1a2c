/*
 * Derives combat values from the plain fields of a unit's record, on demand except for the
 * selector, which Init stores.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleExt.h"

#include <utility>

namespace bb {

BattleAttributes::BattleAttributes(std::string name) : Name(std::move(name)) {}

void BattleAttributes::Init() {
    // A snapshot: later changes to the targeting fields need another Init, which also clears the
    // status.
    Selector = BattleExt::GenerateTargetSelector(*this);
    Status = UnitStatus{};
}

DamageData BattleAttributes::CommonAtkDamage() {
    // Only the amount is refreshed; kind and index stay as stored.
    commonAtkDamage.dmg = YAttack;
    return commonAtkDamage;
}

float BattleAttributes::HPRatio() const {
    if (MaxHp <= 0) {
        return 0;
    }
    // The casts avoid integer division: 50 of 200 gives 0.25, not 0.
    return static_cast<float>(YHp) / static_cast<float>(MaxHp);
}

int32_t BattleAttributes::ShieldsValue() const {
    int32_t sum = 0;
    for (const ShieldData& shield : Shields) {
        // Shields of 30 (5 frames left), 20 (-1) and 10 (0) sum to 50.
        if (shield.lifeFrame > 0 || shield.lifeFrame == -1) {
            sum += shield.value;
        }
    }
    return sum;
}

bool BattleAttributes::Invincible() const {
    return Status.IsAnyIsInvincible() && Status.IsInInvincible(InvincibleTypes::ImmunityInjury);
}

} // namespace bb
