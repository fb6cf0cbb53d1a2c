/*
 * Checks how a hit becomes lost hit points: the block conditions, the hit roll, critical and
 * additive damage, multipliers, both kinds of shield, culling, the damage limit and overflow. Some
 * tests run the full path through AttackToTarget, which changes the defender, and others call a
 * single stage to isolate its arithmetic. Random outcomes come from one shared generator, so tests
 * that depend on a roll seed it just before the call. The fixture gives the defender 1000 hit
 * points, and tests restore or replace that value when an earlier hit has used it up.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/DamageCalculator.h"

#include "Core/Share/Tools/Utils.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace bb {
namespace {

using DC = DamageCalculator;

class DamageCalculatorTest : public ::testing::Test {
protected:
    // The fixed seed gives tests that do not seed for themselves the same rolls on each run,
    // whatever ran before them.
    void SetUp() override {
        Utils::Seed(7);
        defender.MaxHp = 1000;
        defender.YHp = 1000;
    }

    // The next roll of the shared generator, without consuming it.
    static float PeekRoll(uint64_t seed) {
        // Seeding before and after the draw means the next consumer gets exactly the returned
        // roll. Tests can then place a rate right on it or one float below it. The generator's
        // previous state is lost.
        Utils::Seed(seed);
        const float roll = Utils::RandomFloat();
        Utils::Seed(seed);
        return roll;
    }

    BattleAttributes attacker{"attacker"};
    BattleAttributes defender{"defender"};
};

TEST_F(DamageCalculatorTest, NoAttackerNoDefenderNoHitPointsOrInjuryImmunityIsABlock) {
    EXPECT_EQ(DC::AttackToTarget(100, DC::DamageType::Attack, nullptr, &defender).hitType, DC::HitType::Block);
    EXPECT_EQ(DC::AttackToTarget(100, DC::DamageType::Attack, &attacker, nullptr).hitType, DC::HitType::Block);
    // This overload takes a hit type already decided and damage already computed, yet a missing
    // attacker still turns the supplied Done into a Block.
    EXPECT_EQ(
        DC::AttackToTarget(DC::HitType::Done, DC::DamageDealt{100, DC::DamageType::DOT, 100, 0}, nullptr, &defender)
            .hitType,
        DC::HitType::Block);

    defender.Status.AddInvincible(InvincibleTypes::ImmunityInjury);
    const DC::DamageResult immune = DC::AttackToTarget(100, DC::DamageType::Ability, &attacker, &defender);
    EXPECT_EQ(immune.hitType, DC::HitType::Block);
    EXPECT_FALSE(immune.isHit());
    EXPECT_EQ(immune.takenDamage, 0);
    EXPECT_EQ(defender.YHp, 1000);

    // Reset lifts the immunity, so the blocks that follow can come only from the hit points being
    // 0. Culling obeys the same rule and does not kill a defender who is already down.
    defender.Status.Reset();
    defender.YHp = 0;
    EXPECT_EQ(DC::AttackToTarget(100, DC::DamageType::DOT, &attacker, &defender).hitType, DC::HitType::Block);
    EXPECT_EQ(DC::Culling(DC::DamageType::Ability, &attacker, &defender).hitType, DC::HitType::Block);
    EXPECT_EQ(defender.YHp, 0);
}

TEST_F(DamageCalculatorTest, WithDefaultsAnAttackTakesExactlyItsDamage) {
    // Fifty different seeds show that, with default attributes, the result does not hinge on the
    // roll: no miss, no critical part, and nothing added or removed by the other factors.
    for (uint64_t seed = 0; seed < 50; ++seed) {
        Utils::Seed(seed);
        defender.YHp = 1000;
        const DC::DamageResult r = DC::AttackToTarget(100, DC::DamageType::Attack, &attacker, &defender);
        ASSERT_EQ(r.hitType, DC::HitType::Done);
        EXPECT_EQ(r.takenDamage, 100);
        EXPECT_EQ(r.blockedDamage, 0);
        EXPECT_EQ(defender.YHp, 900);
    }
}

TEST_F(DamageCalculatorTest, OnlyNormalAttacksRollToHit) {
    attacker.Hit = 0;
    defender.Evasion = 1;
    for (uint64_t seed = 0; seed < 20; ++seed) {
        Utils::Seed(seed);
        EXPECT_EQ(DC::AttackToTarget(10, DC::DamageType::Ability, &attacker, &defender).hitType, DC::HitType::Done);
        EXPECT_EQ(DC::AttackToTarget(10, DC::DamageType::DOT, &attacker, &defender).hitType, DC::HitType::Done);
    }
    // A roll equal to the rate counts as a hit, so a floor of 0 would still let a roll of exactly
    // 0 land. A negative floor leaves room for a rate that such a roll cannot meet.
    attacker.MinHitRate = -1;
    EXPECT_EQ(DC::AttackToTarget(10, DC::DamageType::Attack, &attacker, &defender).hitType, DC::HitType::Miss);
}

TEST_F(DamageCalculatorTest, AHitLandsWhenTheRollIsAtOrBelowTheRate) {
    // The cases reuse seed 11, so CalcHit has to draw this same value as its first roll. An extra
    // draw before the hit check would break the expectations.
    const float roll = PeekRoll(11);
    attacker.position = Vector3(0, 0, 0);
    defender.position = Vector3(0, 0, 10);
    attacker.AtkRange = 6;
    struct Case {
        const char* name;
        float hit;
        float decreaseRate;
        float minHitRate;
        bool hits;
    };
    // The nearest float under the roll tests the boundary itself: the smallest possible step down
    // must turn the hit into a miss.
    const float below = std::nextafter(roll, -1.0f);
    const Case cases[] = {
        {"rate equals the roll", roll, 0, 0, true},
        {"rate just below the roll", below, 0, 0, false},
        {"the floor lifts a low rate", below, 0, roll, true},
        // 4 units beyond the attack range at 0.05 a unit take 0.2 off.
        {"falling off with distance", roll + 0.2f, 0.05f, 0, true},
        {"falling off further", roll + 0.19f, 0.05f, 0, false},
    };
    for (const Case& c : cases) {
        attacker.Hit = c.hit;
        attacker.DecreaseRate = c.decreaseRate;
        attacker.MinHitRate = c.minHitRate;
        // Each CalcHit consumes a roll, so the seed is set again for every case.
        Utils::Seed(11);
        EXPECT_EQ(DC::CalcHit(attacker, defender), c.hits) << c.name;
    }
}

TEST_F(DamageCalculatorTest, ACriticalIsTakenWhenTheRollIsAtOrBelowTheChance) {
    const float roll = PeekRoll(5);
    // The critical part is the basic damage times this factor, 100 * 0.5 = 50, and is kept apart
    // from the basic 100. That lets critical resistance reduce it alone: 50 * (1 - 0.2) = 40, for
    // 140 in total.
    attacker.CriticalDamage = 0.5f;
    attacker.CriticalChance = roll;
    Utils::Seed(5);
    DC::DamageDealt dealt = DC::CalcAttackerDamage(100, DC::DamageType::Ability, attacker);
    EXPECT_TRUE(dealt.IsCritical());
    EXPECT_EQ(dealt.basicDamage, 100);
    EXPECT_EQ(dealt.criticalDamage, 50);

    defender.CriticalResistance = 0.2f; // the critical part shrinks to 40
    EXPECT_EQ(DC::CalcTakenDamage(dealt, attacker, defender), 140);

    attacker.CriticalChance = std::nextafter(roll, -1.0f);
    Utils::Seed(5);
    EXPECT_FALSE(DC::CalcAttackerDamage(100, DC::DamageType::Ability, attacker).IsCritical());

    // Damage over time never rolls.
    attacker.CriticalChance = 2;
    // A chance of 2 lies above the rolls used for criticals, so the missing critical part comes
    // from the damage type and not from luck.
    dealt = DC::CalcAttackerDamage(100, DC::DamageType::DOT, attacker);
    EXPECT_FALSE(dealt.IsCritical());
}

TEST_F(DamageCalculatorTest, PiercesAndAdditionalDamageShapeTheBasicDamage) {
    attacker.Pierces = 1.5f;
    attacker.AttackAdditionalDamage = 10;
    attacker.SpellPierces = 0.5f;
    attacker.SpellAdditionalDamage = 20;
    // A negative chance keeps criticals out of the sums.
    attacker.CriticalChance = -1;
    // The additional damage is added before the pierce factor applies: (100 + 10) * 1.5 = 165,
    // where the other order would give 160. Ability damage follows the same order with its own
    // pair, (100 + 20) * 0.5 = 60, and damage over time uses neither pair.
    EXPECT_EQ(DC::CalcAttackerDamage(100, DC::DamageType::Attack, attacker).basicDamage, 165);
    EXPECT_EQ(DC::CalcAttackerDamage(100, DC::DamageType::Ability, attacker).basicDamage, 60);
    EXPECT_EQ(DC::CalcAttackerDamage(100, DC::DamageType::DOT, attacker).basicDamage, 100);
    // The origin damage keeps the value passed in, before additional damage and pierces.
    EXPECT_EQ(DC::CalcAttackerDamage(100, DC::DamageType::Attack, attacker).originDamage, 100);
}

TEST_F(DamageCalculatorTest, MultipliersAddAsOffsetsFromOne) {
    struct Case {
        const char* name;
        DC::DamageType type;
        UnitTypes defenderTypes;
        AttackPatterns pattern;
        float expected;
    };
    // Each factor contributes its distance from 1, and the distances are summed. A plain attack
    // gives 1 + 0.5 + 0.2 = 1.7, where a product would give 1.8. A plain skill gives 1 + 1.0 - 0.5
    // = 1.5.
    attacker.DamageMultiplier = 1.5f;
    defender.TakenDamageMultiplier = 1.2f;
    attacker.SpellDamageMultiplier = 2.0f;
    defender.SpellTakenDamageMultiplier = 0.5f;
    // The hero bonus adds 0.25 to 1.7 for 1.95, but not when the target is also flagged as a boss.
    // Walls and buildings pick their factor by damage type: an attack gets 1.7 - 0.5 = 1.2, a
    // skill 1.5 + 2.0 = 3.5.
    attacker.HeroDmgMultiplier = 1.25f;
    attacker.BuildingAtkDmgMultiplier = 0.5f;
    attacker.BuildingSkillDmgMultiplier = 3.0f;
    // Range and melee factors also come in an attack and a skill version. Ranged gives 1.7 + 0.1 =
    // 1.8 or 1.5 - 0.1 = 1.4, and melee gives 1.7 - 0.2 = 1.5 or 1.5 + 0.3 = 1.8.
    defender.RangedTakenDamageMultiplier = 1.1f;
    defender.RangedSpellTakenDamageMultiplier = 0.9f;
    defender.MeleeTakenDamageMultiplier = 0.8f;
    defender.MeleeSpellTakenDamageMultiplier = 1.3f;
    const Case cases[] = {
        {"attack", DC::DamageType::Attack, UnitTypes::Solider, AttackPatterns::None, 1.7f},
        {"skill", DC::DamageType::Ability, UnitTypes::Solider, AttackPatterns::None, 1.5f},
        {"over time", DC::DamageType::DOT, UnitTypes::Solider, AttackPatterns::Ranged, 1.0f},
        {"a hero alone", DC::DamageType::Attack, UnitTypes::Hero, AttackPatterns::None, 1.95f},
        {"a hero that is also a boss", DC::DamageType::Attack, UnitTypes::Hero | UnitTypes::Boss, AttackPatterns::None,
         1.7f},
        {"a wall against an attack", DC::DamageType::Attack, UnitTypes::Wall, AttackPatterns::None, 1.2f},
        {"a building against a skill", DC::DamageType::Ability, UnitTypes::Building, AttackPatterns::None, 3.5f},
        {"ranged attack", DC::DamageType::Attack, UnitTypes::Solider, AttackPatterns::Ranged, 1.8f},
        {"ranged skill", DC::DamageType::Ability, UnitTypes::Solider, AttackPatterns::Ranged, 1.4f},
        {"melee attack", DC::DamageType::Attack, UnitTypes::Solider, AttackPatterns::Melee, 1.5f},
        {"melee skill", DC::DamageType::Ability, UnitTypes::Solider, AttackPatterns::Melee, 1.8f},
        {"both patterns: neither factor", DC::DamageType::Attack, UnitTypes::Solider, AttackPatterns::All, 1.7f},
    };
    for (const Case& c : cases) {
        defender.UnitTypes = c.defenderTypes;
        attacker.AttackPattern = c.pattern;
        EXPECT_NEAR(DC::CalcDamageMultiplier(c.type, attacker, defender), c.expected, 1e-5f) << c.name;
    }
}

TEST_F(DamageCalculatorTest, CountedShieldsSwallowWholeHitsButNotDamageOverTime) {
    // Each counted shield absorbs one hit whatever its size, reporting the full 100 as blocked.
    // Two hits therefore use up both and leave the hit points alone.
    defender.ShieldNum = 2;
    for (int i = 0; i < 2; ++i) {
        const DC::DamageResult r = DC::AttackToTarget(100, DC::DamageType::Attack, &attacker, &defender);
        EXPECT_EQ(r.takenDamage, 0);
        EXPECT_EQ(r.blockedDamage, 100);
    }
    EXPECT_EQ(defender.ShieldNum, 0);
    EXPECT_EQ(defender.YHp, 1000);
    defender.ShieldNum = 1;
    // Damage over time neither spends a counted shield nor is stopped by it.
    EXPECT_EQ(DC::AttackToTarget(30, DC::DamageType::DOT, &attacker, &defender).takenDamage, 30);
    EXPECT_EQ(defender.ShieldNum, 1);
}

TEST_F(DamageCalculatorTest, ShieldsAbsorbNewestFirst) {
    // The entries hold key, value and remaining time. Absorption runs from the back of the list:
    // keys 3 and 2 give 10 each and break, then key 1 gives the last 5 and keeps 5. A time of 0
    // marks a shield as run out, while -1 does not.
    defender.Shields = {{1, 10, -1}, {2, 10, 5}, {3, 10, 5}, {4, 99, 0}};
    const DC::DamageResult r = DC::AttackToTarget(25, DC::DamageType::Ability, &attacker, &defender);
    EXPECT_EQ(r.shieldBlockedDamage, 25);
    EXPECT_EQ(r.takenDamage, 0);
    ASSERT_EQ(r.breakShields.size(), 2u);
    EXPECT_EQ(r.breakShields[0].key, 3);
    EXPECT_EQ(r.breakShields[1].key, 2);
    ASSERT_EQ(defender.Shields.size(), 1u); // the run-out shield was dropped without absorbing
    EXPECT_EQ(defender.Shields[0].key, 1);
    EXPECT_EQ(defender.Shields[0].value, 5);
    EXPECT_EQ(defender.ShieldsValue(), 5);
    EXPECT_EQ(defender.YHp, 1000);

    // Only 5 points of shield remain, so 5 of the 25 are blocked and 20 reach the hit points. The
    // shield portion is also counted in blockedDamage.
    const DC::DamageResult through = DC::AttackToTarget(25, DC::DamageType::Ability, &attacker, &defender);
    EXPECT_EQ(through.shieldBlockedDamage, 5);
    EXPECT_EQ(through.takenDamage, 20);
    EXPECT_EQ(through.blockedDamage, 5);
    EXPECT_TRUE(defender.Shields.empty());
}

TEST_F(DamageCalculatorTest, CullingTakesSoldiersAndHeroesBelowTheLineOnNormalAttacks) {
    // The line is a share of the maximum hit points: 0.5 * 1000 = 500, inclusive. The soldier at
    // 501 ends at 491 without being culled, so dropping under the line through the hit itself does
    // not count.
    attacker.CullValue = 0.5f;
    struct Case {
        const char* name;
        UnitTypes types;
        DC::DamageType damageType;
        int32_t hp;
        bool culled;
    };
    const Case cases[] = {
        {"soldier at the line", UnitTypes::Solider, DC::DamageType::Attack, 500, true},
        {"hero below the line", UnitTypes::Hero, DC::DamageType::Attack, 100, true},
        {"soldier above the line", UnitTypes::Solider, DC::DamageType::Attack, 501, false},
        {"boss below the line", UnitTypes::Boss, DC::DamageType::Attack, 100, false},
        {"a skill never culls", UnitTypes::Solider, DC::DamageType::Ability, 100, false},
    };
    for (const Case& c : cases) {
        defender.UnitTypes = c.types;
        defender.YHp = c.hp;
        const DC::DamageResult r = DC::AttackToTarget(10, c.damageType, &attacker, &defender);
        EXPECT_EQ(r.killType == DC::KillType::Culling, c.culled) << c.name;
        EXPECT_EQ(defender.YHp, c.culled ? 0 : c.hp - 10) << c.name;
        // A culled defender loses all hit points outside the normal damage sum, so code that
        // totals takenDamage does not see that loss.
        if (c.culled) {
            EXPECT_EQ(r.takenDamage, 0) << c.name;
            EXPECT_EQ(r.blockedDamage, 0) << c.name;
        }
    }
    defender.YHp = 800;
    // A direct call ignores the line and the damage type: 800 is above 500 and the type is
    // Ability, yet the defender dies. Such a kill is reported as Normal, so killType alone does
    // not identify it.
    const DC::DamageResult culled = DC::Culling(DC::DamageType::Ability, &attacker, &defender);
    EXPECT_EQ(culled.hitType, DC::HitType::Done);
    EXPECT_EQ(culled.killType, DC::KillType::Normal);
    EXPECT_EQ(defender.YHp, 0);
}

TEST_F(DamageCalculatorTest, OverflowAndTheTakenDamageLimit) {
    defender.YHp = 100;
    // Taken damage is capped by the hit points present, so 150 against 100 splits into 100 taken
    // and 50 overflow. The overflow is stored on the defender as well as in the result.
    DC::DamageResult r = DC::AttackToTarget(150, DC::DamageType::Attack, &attacker, &defender);
    EXPECT_EQ(r.takenDamage, 100);
    EXPECT_EQ(r.overflowDamage, 50);
    EXPECT_EQ(defender.OverflowHp, 50);
    EXPECT_EQ(r.blockedDamage, 0); // nothing is reported blocked once the defender is down
    EXPECT_EQ(defender.YHp, 0);

    defender.YHp = 100;
    // The limit cuts 150 to 30, and the other 120 count as blocked because the defender survives.
    // It also binds damage over time. Without a defender there is no limit to read, so the amount
    // comes back unchanged.
    defender.TakenDamageLimit = 30;
    r = DC::AttackToTarget(150, DC::DamageType::Attack, &attacker, &defender);
    EXPECT_EQ(r.takenDamage, 30);
    EXPECT_EQ(r.blockedDamage, 120);
    EXPECT_EQ(DC::AttackToTarget(150, DC::DamageType::DOT, &attacker, &defender).takenDamage, 30);
    EXPECT_EQ(DC::CalcTakenDamageLimitDamage(150, &defender), 30);
    EXPECT_EQ(DC::CalcTakenDamageLimitDamage(150, nullptr), 150);
}

TEST_F(DamageCalculatorTest, DamageOverTimeSkipsEveryDefence) {
    // Each of these settings would change a normal attack: evasion, defence, a zero multiplier, a
    // shield, and a cull line of 1 that a hero at full hit points already meets. The 40 still
    // arrive whole, giving 960.
    defender.Evasion = 1;
    defender.Def = 100;
    defender.TakenDamageMultiplier = 0;
    defender.Shields = {{1, 100, -1}};
    attacker.CullValue = 1;
    defender.UnitTypes = UnitTypes::Hero;
    const DC::DamageResult r = DC::AttackToTarget(40, DC::DamageType::DOT, &attacker, &defender);
    EXPECT_EQ(r.takenDamage, 40);
    EXPECT_EQ(r.killType, DC::KillType::Normal);
    EXPECT_EQ(defender.YHp, 960);
    EXPECT_EQ(defender.Shields[0].value, 100);
}

TEST_F(DamageCalculatorTest, NoDefenceOrResistanceSaturatesInsteadOfOverflowing) {
    // Zero defence pushes the damage to the int32 maximum. The defender's 1000 are taken and the
    // rest becomes overflow, so the two still add up to that maximum.
    defender.Def = 0;
    DC::DamageResult r = DC::AttackToTarget(10, DC::DamageType::Attack, &attacker, &defender);
    EXPECT_EQ(r.takenDamage, 1000);
    EXPECT_EQ(r.overflowDamage, std::numeric_limits<int32_t>::max() - 1000);

    defender.YHp = 1000;
    defender.SpellResistance = 0;
    attacker.SpellDamageMultiplier = -5; // an inverted multiplier saturates low and deals nothing
    r = DC::AttackToTarget(10, DC::DamageType::Ability, &attacker, &defender);
    EXPECT_EQ(r.takenDamage, 0);
    EXPECT_EQ(defender.YHp, 1000);
    // The conversion does not simply truncate: a value just under a whole number becomes that
    // number, so a small float error does not cost a point.
    EXPECT_EQ(DC::ToInt(2.9995f), 3);
}

// Hit points below 0, a heal over time, shields holding less than nothing
// and sums at the ends of the range saturate (the sanitizer build traps any
// overflow); a shield holding nothing absorbs nothing and breaks.
TEST_F(DamageCalculatorTest, ExtremeValuesSaturate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        int32_t hp;
        std::function<DC::DamageResult(BattleAttributes&, BattleAttributes&)> hit;
        int32_t hpAfter;
        int32_t taken;
        int32_t overflow;
    };
    const Case cases[] = {
        {"no defence on hit points below 0", -1,
         [](BattleAttributes& a, BattleAttributes& d) {
             // Negative hit points are not treated as a Block, unlike exactly 0. The taken amount
             // is the -1 that was there, and the overflow, maximum - (-1), would exceed the range
             // and stays at the maximum.
             d.Def = 0;
             return DC::AttackToTarget(10, DC::DamageType::Attack, DC::HitType::Done, &a, &d);
         },
         0, -1, kMax},
        {"a heal over time near the top", kMax - 1,
         [](BattleAttributes& a, BattleAttributes& d) {
             // Negative damage over time heals. The result stops at the int32 maximum and not at
             // MaxHp, which is 1000 here, while takenDamage still reports the full -10.
             return DC::AttackToTarget(DC::HitType::Done, DC::DamageDealt{-10, DC::DamageType::DOT, -10, 0}, &a, &d);
         },
         kMax, -10, 0},
        {"the lowest heal over time", 5,
         [](BattleAttributes& a, BattleAttributes& d) {
             // The int32 minimum has no positive counterpart, so this heal cannot be negated
             // within the type. 5 minus the minimum has to clamp to the maximum.
             return DC::AttackToTarget(DC::HitType::Done, DC::DamageDealt{kMin, DC::DamageType::DOT, kMin, 0}, &a, &d);
         },
         kMax, kMin, 0},
        {"the most damage over time below 0", kMin + 3,
         [](BattleAttributes& a, BattleAttributes& d) {
             // The hit points end at 0, and the taken amount equals the old negative value. Damage
             // minus that value lies far above the range, so the overflow clamps.
             return DC::AttackToTarget(DC::HitType::Done, DC::DamageDealt{kMax, DC::DamageType::DOT, kMax, 0}, &a, &d);
         },
         0, kMin + 3, kMax},
        {"shields below 0", 1000,
         [](BattleAttributes& a, BattleAttributes& d) {
             // Adding these two values would fall under the int32 minimum. Neither may raise the
             // damage by absorbing a negative amount, so all 25 reach the hit points and both
             // shields are removed.
             d.Shields = {{1, kMin + 5, -1}, {2, -10, -1}};
             return DC::AttackToTarget(25, DC::DamageType::Ability, &a, &d);
         },
         975, 25, 0},
    };
    for (const Case& c : cases) {
        // Each case gets fresh attributes, because the hit changes the defender's hit points and
        // shields.
        BattleAttributes a{"attacker"};
        BattleAttributes d{"defender"};
        d.MaxHp = 1000;
        d.YHp = c.hp;
        const DC::DamageResult r = c.hit(a, d);
        EXPECT_EQ(d.YHp, c.hpAfter) << c.name;
        EXPECT_EQ(r.takenDamage, c.taken) << c.name;
        EXPECT_EQ(r.overflowDamage, c.overflow) << c.name;
        EXPECT_EQ(r.shieldBlockedDamage, 0) << c.name;
        EXPECT_TRUE(d.Shields.empty()) << c.name;
    }
    int32_t overflow = 0;
    BattleAttributes d{"defender"};
    d.YHp = -5;
    // The stage called alone follows the same rule: it returns the hit points that were present,
    // even negative ones, sets them to 0, and writes the clamped remainder to the overflow
    // argument.
    EXPECT_EQ(DC::OnTakenDamage(kMax, d, overflow), -5);
    EXPECT_EQ(overflow, kMax);
    EXPECT_EQ(d.YHp, 0);
}

} // namespace
} // namespace bb
