/*
 * Checks the plain data side of the skill kit: attributes and status flags of a unit, the
 * selectors that decide whom a skill may target, the skill model that builds those selectors, and
 * the debug texts. Each test fills objects by hand and reads derived values back, with no battle
 * or clock involved. Much of it rests on bit flags, where one value can stand for several kinds at
 * once and a match means sharing a bit.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/BattleAttributes.h"

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleExt.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/DamageData.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/SkillModel.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/UnitStatus.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/EnumTools.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/ReflectionTools.h"
#include "Core/Logic/Battle/Skill/BattleKit/Extension/ShapeParam.h"

#include <gtest/gtest.h>
#include <string>

namespace bb {
namespace {

TEST(BattleAttributesTest, DerivedValues) {
    BattleAttributes a("hero");
    EXPECT_EQ(a.Name, "hero");
    // With no maximum set, the ratio is defined as 0 instead of dividing by zero.
    EXPECT_EQ(a.HPRatio(), 0.0f); // MaxHp 0
    a.MaxHp = 200;
    a.YHp = 50;
    EXPECT_FLOAT_EQ(a.HPRatio(), 0.25f);
    EXPECT_TRUE(a.IsAlive());

    a.YAttack = 42;
    const DamageData common = a.CommonAtkDamage();
    EXPECT_EQ(common.ToString(), "Attack | 42 | -1");

    // Only the shields whose third value is -1 or positive count: 10 + 30 = 40. Those with 0 and
    // -2 are left out.
    a.Shields = {{1, 10, -1}, {2, 20, 0}, {3, 30, 5}, {4, 40, -2}};
    EXPECT_EQ(a.ShieldsValue(), 40);

    EXPECT_FALSE(a.Invincible());
    // Being immune to selection is not invincibility; only the immunity to injury added next makes
    // Invincible true.
    a.Status.AddInvincible(InvincibleTypes::ImmunitySelect);
    EXPECT_FALSE(a.Invincible());
    a.Status.AddInvincible(InvincibleTypes::ImmunityInjury);
    EXPECT_TRUE(a.Invincible());
    a.Init(); // a fresh status
    EXPECT_FALSE(a.Invincible());
}

TEST(BattleAttributesTest, UnitStatusFlags) {
    UnitStatus s;
    // Removing a flag that was not set must leave the status empty, so removal has to clear the
    // bit and not subtract or toggle it.
    s.RemoveControl(ControlTypes::Frost);
    EXPECT_FALSE(s.IsControlled());
    s.AddControl(ControlTypes::MuteAttack);
    s.AddControl(ControlTypes::MuteSkill);
    s.AddControl(ControlTypes::Fear);
    EXPECT_TRUE(s.IsControlled());
    EXPECT_FALSE(s.IsToughControlled());
    // These three controls count as control but neither as tough control nor as a reason to halt
    // the state machine. Frost, added next, does both.
    EXPECT_TRUE(s.CanStateMachineUpdate());
    s.AddControl(ControlTypes::Frost);
    EXPECT_TRUE(s.IsToughControlled());
    EXPECT_FALSE(s.CanStateMachineUpdate());
    s.RemoveControl(ControlTypes::Frost);
    EXPECT_TRUE(s.CanStateMachineUpdate());

    s.AddInvincible(InvincibleTypes::ImmunityMagic);
    // Adding the same flag twice equals adding it once, as the comparison below shows.
    s.AddInvincible(InvincibleTypes::ImmunityMagic);
    EXPECT_EQ(s.invincibleType, InvincibleTypes::ImmunityMagic);
    // Immunity to magic includes immunity to control, but not to injury.
    EXPECT_TRUE(s.IsImmunityControl());
    EXPECT_FALSE(s.IsImmunityInjury());

    s.AddVariable(VariableTypes::FrostValue);
    s.AddMute(MuteTypes::Skill);
    s.Curtain = 3;
    // Reset clears controls, invincibility and mutes. Variables and Curtain survive it, so whoever
    // reuses a status must clear those separately.
    s.Reset();
    EXPECT_FALSE(s.IsControlled());
    EXPECT_FALSE(s.IsAnyIsInvincible());
    EXPECT_FALSE(s.IsMute());
    EXPECT_TRUE(s.HasVariable(VariableTypes::FrostValue));
    EXPECT_EQ(s.Curtain, 3);
}

TEST(BattleAttributesTest, SelectorsMatchOnlyWhenAllThreeComponentsShareABit) {
    BattleAttributes unit;
    unit.AttackPattern = AttackPatterns::Melee;
    unit.MoveMethod = MoveTypes::Ground;
    unit.UnitTypes = UnitTypes::Hero;

    struct Case {
        AttackPatterns pattern;
        MoveTypes types;
        UnitTypes unitTypes;
        bool matches;
    };
    // The unit is melee, ground and hero. The second row matches because Movement includes Hero;
    // each failing row misses in just one component, which shows that the other two cannot make up
    // for it.
    const Case cases[] = {
        {AttackPatterns::All, MoveTypes::All, UnitTypes::All, true},
        {AttackPatterns::Melee, MoveTypes::Ground, UnitTypes::Movement, true},
        {AttackPatterns::Ranged, MoveTypes::All, UnitTypes::All, false},
        {AttackPatterns::All, MoveTypes::Flying, UnitTypes::All, false},
        {AttackPatterns::All, MoveTypes::All, UnitTypes::BuildingWall, false},
        {AttackPatterns::None, MoveTypes::All, UnitTypes::All, false},
    };
    for (const Case& c : cases) {
        TargetSelector selector;
        selector.Pattern = c.pattern;
        selector.Types = c.types;
        selector.UnitTypes = c.unitTypes;
        EXPECT_EQ(selector.Match(&unit), c.matches) << EnumName(c.pattern) << " " << EnumName(c.unitTypes);
    }
    TargetSelector all;
    all.Pattern = AttackPatterns::All;
    all.Types = MoveTypes::All;
    all.UnitTypes = UnitTypes::All;
    // Even a selector that accepts everything rejects a null unit.
    EXPECT_FALSE(all.Match(nullptr));
    EXPECT_TRUE(EnumTools::hasFlag(UnitTypes::Movement, UnitTypes::Boss));
    EXPECT_FALSE(EnumTools::hasFlag(UnitTypes::Movement, UnitTypes::Wall));
}

TEST(BattleAttributesTest, ASkillModelTargetsEverythingByDefault) {
    SkillModel model;
    model.SelectTargetsType = UnitTypes::Hero;
    model.X = 1;
    model.Y = 2;
    model.Z = 3;
    // Init builds the selectors from the fields, so SelectTargetsType has to be set before it.
    // That type narrows Selector alone; DamageSelector stays open to all unit types.
    model.Init();
    EXPECT_EQ(model.Selector.Pattern, AttackPatterns::All);
    EXPECT_EQ(model.Selector.Types, MoveTypes::All);
    EXPECT_EQ(model.Selector.UnitTypes, UnitTypes::Hero);
    EXPECT_EQ(model.DamageSelector.UnitTypes, UnitTypes::All);
    EXPECT_EQ(model.Size(), Vector3(1, 2, 3));

    // Without a model the selector holds no bits and so can match no unit.
    const TargetSelector none = BattleExt::GenSelector(nullptr, true);
    EXPECT_EQ(none.Pattern, AttackPatterns::None);
    EXPECT_EQ(none.UnitTypes, UnitTypes::None);

    model.Id = 50107;
    // The level is read from the end of the id: 50107 gives 7.
    EXPECT_EQ(model.SkillLv(), 7);
    // An empty array yields 0 instead of reading past its end; otherwise the first entry is used.
    EXPECT_EQ(model.DebuffLastTime(), 0.0f);
    model.DebuffLastTimeArray = {1.5f, 2.0f};
    EXPECT_EQ(model.DebuffLastTime(), 1.5f);
}

TEST(BattleAttributesTest, DebugTextsUseTheLabels) {
    TargetSelector selector;
    selector.Pattern = AttackPatterns::Melee;
    selector.Types = MoveTypes::All;
    selector.UnitTypes = UnitTypes::Solider | UnitTypes::Hero;
    EXPECT_EQ(selector.ToString(), "\n攻击选择方式： 近战\n攻击选择方式： 全选\n类型选择方式： Solider, Hero\n");
    EXPECT_EQ(ReflectionTools::GetFieldDebugAttributeName<BattleAttributes>("CullValue"), "斩杀线");
    // A field without a label falls back to its own name.
    EXPECT_EQ(ReflectionTools::GetFieldDebugAttributeName<BattleAttributes>("Camp"), "Camp");
    EXPECT_EQ(ReflectionTools::GetFieldDebugAttributeName<UnitTypes>("Hero"), "Hero");
    EXPECT_EQ(EnumName(UnitTypes::Movement), "Movement");
    // A combined value that has a name is printed under it instead of being split into its parts,
    // and what remains is listed beside it. A bit without a name, as in the next check, is printed
    // as its number.
    EXPECT_EQ(EnumName(UnitTypes::Building | UnitTypes::Movement), "Building, Movement");
    EXPECT_EQ(EnumName(static_cast<MoveTypes>(64)), "64");
}

TEST(BattleAttributesTest, ShapeMakersKeepTheRadiusInSize) {
    const ShapeParam sphere = ShapeParam::Sphere(Vector3(1, 0, 1), 5);
    EXPECT_EQ(sphere.shape, DetectShape::Sphere);
    // The radius sits in the x component of size, while range stays 0; code that needs the radius
    // must read size.
    EXPECT_EQ(sphere.size, Vector3(5, 0, 0));
    EXPECT_EQ(sphere.range, 0.0f);
    const ShapeParam closest = ShapeParam::Closest(Vector3(), 3, 2);
    EXPECT_EQ(closest.count, 2);
    EXPECT_EQ(closest.size, Vector3(3, 0, 0));
    ShapeParam box = ShapeParam::Box(Vector3(), Vector3(0, 0, 1), Vector3(2, 2, 2));
    // C changes the shape it is called on and also returns it by value, so both box and copy end
    // up with a count of 4.
    const ShapeParam copy = box.C(4);
    EXPECT_EQ(box.count, 4);
    EXPECT_EQ(copy.count, 4);
    EXPECT_EQ(copy.direction, Vector3(0, 0, 1));
    EXPECT_EQ(ShapeParam::All.shape, DetectShape::All);
}

} // namespace
} // namespace bb
