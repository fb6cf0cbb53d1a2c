/*
 * Resolves a hit in stages: may it land, what does the attacker deal, what does the defender take,
 * and what is left after shields. The public entry points differ in whether the hit check and the
 * attacker's damage are computed here or handed in, and those that deal damage meet in
 * InternalAttackToTarget. The defender is changed in place, losing hit points and shields, while
 * the attacker is only read. Hit and critical rolls are random, so repeating a call can give
 * another outcome.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/DamageCalculator.h"

#include "Core/Share/Common/Mathf.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"

#include <algorithm>
#include <cstdint>

namespace bb {
namespace {

// Added before truncation, so a product that float error leaves just under a whole number still
// reaches it: 2.9999 becomes 3, while 2.5 stays 2.
constexpr float kRoundUp = 0.001f;

// Sums in 64 bits so that extreme values cannot overflow before the float step.
float SumAsFloat(int32_t a, int32_t b) {
    return static_cast<float>(static_cast<int64_t>(a) + b);
}

} // namespace

DamageCalculator::DamageResult DamageCalculator::Rejected(HitType hitType) {
    // Fields other than hitType keep their defaults, and the defender is left untouched.
    DamageResult result;
    result.hitType = hitType;
    return result;
}

DamageCalculator::DamageResult DamageCalculator::AttackToTarget(int32_t damage, DamageType damageType,
                                                                const BattleAttributes* attacker,
                                                                BattleAttributes* defender) {
    return AttackToTarget(damage, damageType, CanGetHurtDetail(damageType, attacker, defender), attacker, defender);
}

DamageCalculator::DamageResult DamageCalculator::AttackToTarget(int32_t damage, DamageType damageType, HitType hitType,
                                                                const BattleAttributes* attacker,
                                                                BattleAttributes* defender) {
    // The caller brings its own verdict here, so no second hit roll is made.
    if (hitType != HitType::Done) {
        return Rejected(hitType);
    }
    // A verdict of Done from the caller says nothing about the pointers, and both are dereferenced
    // below.
    if (attacker == nullptr || defender == nullptr) {
        return Rejected(HitType::Block);
    }
    return InternalAttackToTarget(CalcAttackerDamage(damage, damageType, *attacker), *attacker, *defender);
}

DamageCalculator::DamageResult DamageCalculator::AttackToTarget(const DamageDealt& dealt,
                                                                const BattleAttributes* attacker,
                                                                BattleAttributes* defender) {
    // With the attacker's damage ready-made, one critical roll can serve several defenders, each
    // with its own hit check.
    return AttackToTarget(CanGetHurtDetail(dealt.damageType, attacker, defender), dealt, attacker, defender);
}

DamageCalculator::DamageResult DamageCalculator::AttackToTarget(HitType hitType, const DamageDealt& dealt,
                                                                const BattleAttributes* attacker,
                                                                BattleAttributes* defender) {
    if (hitType != HitType::Done) {
        return Rejected(hitType);
    }
    if (attacker == nullptr || defender == nullptr) {
        return Rejected(HitType::Block);
    }
    return InternalAttackToTarget(dealt, *attacker, *defender);
}

DamageCalculator::DamageResult DamageCalculator::Culling(DamageType damageType, const BattleAttributes* attacker,
                                                         BattleAttributes* defender) {
    // The check also guarantees a non-null defender for the write below. Past it, hit points drop
    // to 0 whatever shields are up.
    const HitType hitType = CanGetHurtDetail(damageType, attacker, defender);
    if (hitType != HitType::Done) {
        return Rejected(hitType);
    }
    defender->YHp = 0;
    DamageResult result;
    result.damageType = damageType;
    return result;
}

DamageCalculator::HitType DamageCalculator::CanGetHurtDetail(DamageType damageType, const BattleAttributes* attacker,
                                                             const BattleAttributes* defender) {
    if (attacker == nullptr || defender == nullptr) {
        return HitType::Block;
    }
    // A defender already at 0 hit points is blocked too, so nothing is dealt to the dead.
    if (defender->YHp <= 0 || HasAll(defender->Status.invincibleType, InvincibleTypes::ImmunityInjury)) {
        return HitType::Block;
    }
    // Only Attack damage can miss; the other types make no roll.
    if (damageType == DamageType::Attack && !CalcHit(*attacker, *defender)) {
        return HitType::Miss;
    }
    return HitType::Done;
}

bool DamageCalculator::CalcHit(const BattleAttributes& attacker, const BattleAttributes& defender) {
    float rate = attacker.Hit - defender.Evasion;
    if (attacker.DecreaseRate > 0) {
        // The rate falls with distance beyond AtkRange and rises inside it. With Hit 1, Evasion
        // 0.2, range 5 and DecreaseRate 0.1, a target at 7 gives 0.8 - 0.2 = 0.6. MinHitRate is
        // the floor however far the target is.
        rate -= (Vector3::Distance(attacker.position, defender.position) - attacker.AtkRange) * attacker.DecreaseRate;
    }
    return Utils::RandomFloat() <= Mathf::Max(rate, attacker.MinHitRate);
}

DamageCalculator::DamageDealt DamageCalculator::CalcAttackerDamage(int32_t damage, DamageType damageType,
                                                                   const BattleAttributes& attacker) {
    DamageDealt dealt;
    dealt.originDamage = damage;
    dealt.damageType = damageType;
    // Damage over time is passed on as given, with no pierce, additional damage or critical roll.
    if (damageType == DamageType::DOT) {
        dealt.basicDamage = damage;
        return dealt;
    }
    const bool isAttack = damageType == DamageType::Attack;
    const float pierce = isAttack ? attacker.Pierces : attacker.SpellPierces;
    const int32_t additional = isAttack ? attacker.AttackAdditionalDamage : attacker.SpellAdditionalDamage;
    // The additional damage is added before pierce scales the sum: 100 + 20 at pierce 1.5 gives
    // 180.
    dealt.basicDamage = TruncToInt(kRoundUp + pierce * SumAsFloat(damage, additional));
    if (Utils::RandomFloat() <= attacker.CriticalChance) {
        // This is the extra on top of basicDamage, not the total: CriticalDamage 0.5 on 180 adds
        // 90.
        dealt.criticalDamage = TruncToInt(kRoundUp + attacker.CriticalDamage * static_cast<float>(dealt.basicDamage));
    }
    return dealt;
}

float DamageCalculator::CalcDamageMultiplier(DamageType damageType, const BattleAttributes& attacker,
                                             const BattleAttributes& defender) {
    float multiplier = 1;
    if (damageType == DamageType::Attack) {
        // Bonuses add up around 1 instead of multiplying: 1.2 and 1.3 give 1.5, not 1.56.
        multiplier = attacker.DamageMultiplier + defender.TakenDamageMultiplier - 1;
    } else if (damageType == DamageType::Ability) {
        multiplier = attacker.SpellDamageMultiplier + defender.SpellTakenDamageMultiplier - 1;
    }
    // One shared bit is enough for a building or wall, but a hero must be exactly Hero, so a
    // combined type gets no hero bonus.
    if (SharesBit(defender.UnitTypes, UnitTypes::BuildingWall)) {
        CalcDamageMultiplier(damageType == DamageType::Ability ? attacker.BuildingSkillDmgMultiplier
                                                               : attacker.BuildingAtkDmgMultiplier,
                             multiplier);
    } else if (defender.UnitTypes == UnitTypes::Hero) {
        CalcDamageMultiplier(attacker.HeroDmgMultiplier, multiplier);
    }
    CalcTakenDamageMultiplier(damageType, attacker, defender, multiplier);
    return multiplier;
}

void DamageCalculator::CalcDamageMultiplier(float calMultiplier, float& multiplier) {
    // A factor of 1 means no bonus. Otherwise its distance from 1 is added: 1.2 turns a running
    // 1.5 into 1.7.
    if (!Mathf::Approximately(calMultiplier, 1)) {
        multiplier = calMultiplier - 1 + multiplier;
    }
}

void DamageCalculator::CalcTakenDamageMultiplier(DamageType damageType, const BattleAttributes& attacker,
                                                 const BattleAttributes& defender, float& multiplier) {
    if (damageType == DamageType::DOT) {
        return;
    }
    const bool isAbility = damageType == DamageType::Ability;
    // The pattern must be exactly Ranged or Melee; a unit with both flags, or none, gets neither
    // adjustment.
    if (attacker.AttackPattern == AttackPatterns::Ranged) {
        CalcDamageMultiplier(
            isAbility ? defender.RangedSpellTakenDamageMultiplier : defender.RangedTakenDamageMultiplier, multiplier);
    } else if (attacker.AttackPattern == AttackPatterns::Melee) {
        CalcDamageMultiplier(isAbility ? defender.MeleeSpellTakenDamageMultiplier : defender.MeleeTakenDamageMultiplier,
                             multiplier);
    }
}

int32_t DamageCalculator::CalcTakenDamage(const DamageDealt& dealt, const BattleAttributes& attacker,
                                          const BattleAttributes& defender) {
    const float multiplier = CalcDamageMultiplier(dealt.damageType, attacker, defender);
    // Resistance shrinks only the critical part: 0.25 against 90 leaves 67.
    const int32_t critical =
        TruncToInt(kRoundUp + (1 - defender.CriticalResistance) * static_cast<float>(dealt.criticalDamage));
    const float resistance =
        dealt.damageType == DamageType::Attack ? static_cast<float>(defender.Def) : defender.SpellResistance;
    // Defence divides the damage instead of being subtracted. Basic 180 plus critical 67 over Def
    // 2 is 123.5, and a multiplier of 1.5 makes it 185 after truncation. The limit is applied to
    // that figure, before any shield.
    const float quotient = SumAsFloat(dealt.basicDamage, critical) / resistance;
    return CalcTakenDamageLimit(defender, TruncToInt(kRoundUp + multiplier * quotient));
}

int32_t DamageCalculator::ReduceShields(int32_t takenDamage, BattleAttributes& defender, int32_t& shieldBlockedDamage,
                                        std::vector<ShieldData>& brokenShields) {
    shieldBlockedDamage = 0;
    brokenShields.clear();
    int32_t rest = takenDamage;
    // Shields are used from the back of the list. A hit of 60 against 50 and then 30 at the back
    // breaks the 30, leaves 20 on the other and returns 0, with 60 counted as blocked.
    while (!defender.Shields.empty()) {
        ShieldData& shield = defender.Shields.back();
        // A shield with no frames left is dropped without absorbing anything and is not reported
        // as broken.
        if (shield.lifeFrame == 0) {
            defender.Shields.pop_back();
            continue;
        }
        // A shield holding nothing (or less) absorbs nothing and breaks.
        const int32_t used = std::min(rest, std::max(shield.value, 0));
        shield.value -= used;
        shieldBlockedDamage += used;
        // Tested before the early return, so a shield emptied exactly by the end of the hit is
        // still removed. It is copied out before pop_back, which ends the reference.
        if (shield.value <= 0) {
            brokenShields.push_back(shield);
            defender.Shields.pop_back();
        }
        if (used == rest) {
            return 0;
        }
        rest -= used;
    }
    return rest;
}

int32_t DamageCalculator::CalcTakenDamageLimit(const BattleAttributes& defender, int32_t takenDamage) {
    // A limit of 0 or less means there is none.
    if (defender.TakenDamageLimit <= 0) {
        return takenDamage;
    }
    return std::min(takenDamage, defender.TakenDamageLimit);
}

int32_t DamageCalculator::CalcTakenDamageLimitDamage(int32_t damage, const BattleAttributes* defender) {
    // Accepts a null defender, for which the damage comes back unchanged.
    if (defender != nullptr && defender->TakenDamageLimit > 0 && defender->TakenDamageLimit < damage) {
        return defender->TakenDamageLimit;
    }
    return damage;
}

// In 64 bits, saturated: hit points below 0 and damage below 0 (a heal over
// time) are no faults of the caller.
int32_t DamageCalculator::OnTakenDamage(int32_t takenDamage, BattleAttributes& defender, int32_t& overflowHp) {
    overflowHp = 0;
    // Damage beyond the hit points left is split off as overflow: 50 against 30 returns 30, with
    // overflow 20 and hit points at 0. A negative amount skips this and raises the hit points,
    // with no cap at MaxHp here.
    if (takenDamage > defender.YHp) {
        overflowHp = Mathf::ClampToInt(int64_t{takenDamage} - defender.YHp);
        defender.OverflowHp = overflowHp;
        takenDamage = defender.YHp;
    }
    defender.YHp = Mathf::ClampToInt(int64_t{defender.YHp} - takenDamage);
    return takenDamage;
}

int32_t DamageCalculator::ToInt(float value) {
    return TruncToInt(value + kRoundUp);
}

DamageCalculator::DamageResult DamageCalculator::InternalAttackToTarget(const DamageDealt& dealt,
                                                                        const BattleAttributes& attacker,
                                                                        BattleAttributes& defender) {
    DamageResult result;
    result.damageType = dealt.damageType;
    if (dealt.damageType == DamageType::DOT) {
        // Over time: no roll, multiplier, culling or shield; only the limit and the hit points left.
        const int32_t taken = CalcTakenDamageLimit(defender, dealt.basicDamage);
        result.takenDamage = OnTakenDamage(taken, defender, result.overflowDamage);
    } else {
        // Culling comes before both kinds of shield, so neither can stop it. At CullValue 0.2 a
        // defender with 15 of 100 hit points dies outright. The MaxHp test guards the division.
        if (dealt.damageType == DamageType::Attack && SharesBit(defender.UnitTypes, CullTypes) && defender.MaxHp > 0 &&
            attacker.CullValue >= static_cast<float>(defender.YHp) / static_cast<float>(defender.MaxHp)) {
            defender.YHp = 0;
            result.killType = KillType::Culling;
            return result;
        }
        if (defender.ShieldNum >= 1) {
            defender.ShieldNum -= 1; // a counted shield swallows the whole hit
        } else {
            // Floored at 0 so that low multipliers cannot turn a hit into a heal; damage over time
            // has no such floor.
            const int32_t taken = std::max(0, CalcTakenDamage(dealt, attacker, defender));
            // Order matters: shields absorb first, and only the rest reaches the hit points and
            // can overflow.
            const int32_t rest = ReduceShields(taken, defender, result.shieldBlockedDamage, result.breakShields);
            result.takenDamage = OnTakenDamage(rest, defender, result.overflowDamage);
        }
    }
    // Blocked damage is reported for survivors only, measured against the damage before bonuses:
    // 100 dealt and 70 taken gives 30. A critical hit that takes more than 100 gives 0 through the
    // clamp.
    if (defender.YHp >= 1) {
        const int64_t blocked = static_cast<int64_t>(dealt.originDamage) - result.takenDamage;
        result.blockedDamage = static_cast<int32_t>(std::clamp<int64_t>(blocked, 0, INT32_MAX));
    }
    return result;
}

} // namespace bb
