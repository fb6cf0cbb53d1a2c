/*
 * Holds the values a skill is configured from. The fields are filled in first, then Init completes
 * the targeting and derives the selectors and size, and only then should a skill take the model,
 * since WrappedSkillBase copies the selectors when it applies it.
 */
#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/Chargers/ChargeType.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/Skills/SkillEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <vector>

namespace bb {

// A skill's configuration. Everything starts at zero; Init turns the
// targeting zeros into "all" and builds the two selectors.
class SkillModel {
public:
    int32_t Id = 0;
    int32_t StaticId = 0;
    ::bb::SkillType SkillType = ::bb::SkillType::Active;
    ::bb::ChargeType ChargeType = ::bb::ChargeType::None;
    ::bb::TargetType TargetType = ::bb::TargetType::None;
    int32_t TurnCast = 0;  // 1: an active skill turns before charging
    float ChargeValue = 0; // cooldown seconds, or the count of attacks or kills
    int32_t PerAtk = 0;
    int32_t Dmg = 0;
    int32_t LastDmg = 0;
    int32_t LastDmgCount = 0;
    float LastDmgInterval = 0;
    int32_t Heal = 0;
    std::vector<float> CustomParamArray;
    float BulletSpeed = 0;
    float X = 0;
    float Y = 0;
    float Z = 0;
    // Separate from ChargeValue, which is the value WrappedSkillBase builds its charger with.
    float CD = 0;
    float Duration = 0;
    float Probability = 0;
    int32_t Quantity = 0;
    std::vector<float> DebuffLastTimeArray;
    std::vector<int32_t> BuffId;
    float StealHeal = 0;
    std::vector<int32_t> BuffEffectTypes;
    std::vector<float> BuffEffectValues;
    int32_t BeatBackDistance = 0;
    // None in this field and in the other three targeting enums means no restriction once Init has
    // run.
    MoveTypes AtkTargetsMove = MoveTypes::None;
    AttackPatterns AttackTargetsPattern = AttackPatterns::None;
    UnitTypes AttackTargetsType = UnitTypes::None;
    std::vector<int32_t> TargetUnits;
    std::vector<int32_t> TargetRoles;
    UnitTypes SelectTargetsType = UnitTypes::None;
    float CastRange = 0;
    // Both selectors are empty, and so match nothing, until Init builds them.
    TargetSelector Selector;
    TargetSelector DamageSelector;

    // Replaces only targeting fields that are None; explicit choices stay.
    void Init();

    Vector3 Size() const { return size; }
    // Lasts until the next Init, which sets the size from X, Y and Z again.
    void SetSize(Vector3 value) { size = value; }
    // The level is the last two decimal digits of the Id: 1203 gives 3, and 1200 gives 0.
    int32_t SkillLv() const { return Id % 100; }
    // The first entry stands for the whole list: {2.5, 4} gives 2.5, and an empty list gives 0.
    float DebuffLastTime() const { return DebuffLastTimeArray.empty() ? 0.0f : DebuffLastTimeArray.front(); }

private:
    Vector3 size;
};

} // namespace bb
