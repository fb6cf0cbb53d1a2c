#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/DamageTypes.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"

#include <cstdint>
#include <vector>

namespace bb {

// Resolves one hit of an attacker on a defender described by their
// BattleAttributes: hit roll, critical roll, additive multipliers, culling,
// counted and absorbing shields, the per-hit limit and overflow. It lowers
// the defender's hit points, counted shields and shield values.
//
// All arithmetic is in 32-bit float; every "cut off the fraction" saturates
// (a zero defence or resistance gives the largest damage, not garbage). The
// rolls use the shared generator (Utils::RandomFloat), so a seeded generator
// gives repeatable results. A missing attacker or defender is a Block.
class DamageCalculator {
public:
    using DamageType = bb::DamageType;
    using HitType = bb::HitType;
    using KillType = bb::KillType;
    using ShieldData = BattleAttributes::ShieldData;

    static constexpr int32_t CommonAttackIndex = -1;
    static constexpr int32_t SkillIndexOne = 0;
    static constexpr int32_t DamageIndexLimit = 4;
    static constexpr UnitTypes CullTypes = UnitTypes::Solider | UnitTypes::Hero;

    struct DamageDealt {
        int32_t originDamage = 0;
        DamageType damageType = DamageType::Attack;
        int32_t basicDamage = 0;
        int32_t criticalDamage = 0;

        bool IsCritical() const { return criticalDamage != 0; }
    };

    struct DamageResult {
        int32_t takenDamage = 0;
        int32_t shieldBlockedDamage = 0;
        int32_t blockedDamage = 0;
        int32_t overflowDamage = 0;
        HitType hitType = HitType::Done;
        DamageType damageType = DamageType::Attack;
        KillType killType = KillType::Normal;
        bool targetDie = false;
        std::vector<ShieldData> breakShields; // newest first

        bool isHit() const { return hitType == HitType::Done; }
    };

    static DamageResult AttackToTarget(int32_t damage, DamageType damageType, const BattleAttributes* attacker,
                                       BattleAttributes* defender);
    static DamageResult AttackToTarget(int32_t damage, DamageType damageType, HitType hitType,
                                       const BattleAttributes* attacker, BattleAttributes* defender);
    static DamageResult AttackToTarget(const DamageDealt& dealt, const BattleAttributes* attacker,
                                       BattleAttributes* defender);
    static DamageResult AttackToTarget(HitType hitType, const DamageDealt& dealt, const BattleAttributes* attacker,
                                       BattleAttributes* defender);
    // Takes all the defender's hit points at once, when it can be hurt at all.
    static DamageResult Culling(DamageType damageType, const BattleAttributes* attacker, BattleAttributes* defender);

    static HitType CanGetHurtDetail(DamageType damageType, const BattleAttributes* attacker,
                                    const BattleAttributes* defender);
    static bool CalcHit(const BattleAttributes& attacker, const BattleAttributes& defender);
    static DamageDealt CalcAttackerDamage(int32_t damage, DamageType damageType, const BattleAttributes& attacker);
    static int32_t CalcTakenDamage(const DamageDealt& dealt, const BattleAttributes& attacker,
                                   const BattleAttributes& defender);
    static float CalcDamageMultiplier(DamageType damageType, const BattleAttributes& attacker,
                                      const BattleAttributes& defender);
    // Factors add up as offsets from 1: one approximately 1 changes nothing.
    static void CalcDamageMultiplier(float calMultiplier, float& multiplier);
    static void CalcTakenDamageMultiplier(DamageType damageType, const BattleAttributes& attacker,
                                          const BattleAttributes& defender, float& multiplier);
    // Absorbs takenDamage with the defender's shields, newest first; returns what is left.
    static int32_t ReduceShields(int32_t takenDamage, BattleAttributes& defender, int32_t& shieldBlockedDamage,
                                 std::vector<ShieldData>& brokenShields);
    static int32_t CalcTakenDamageLimit(const BattleAttributes& defender, int32_t takenDamage);
    static int32_t CalcTakenDamageLimitDamage(int32_t damage, const BattleAttributes* defender);
    // Lowers the hit points by takenDamage, at most to 0; the excess is the overflow.
    static int32_t OnTakenDamage(int32_t takenDamage, BattleAttributes& defender, int32_t& overflowHp);
    static int32_t ToInt(float value);

private:
    static DamageResult Rejected(HitType hitType);
    static DamageResult InternalAttackToTarget(const DamageDealt& dealt, const BattleAttributes& attacker,
                                               BattleAttributes& defender);
};

} // namespace bb
