#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/BattleEnums.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Basic/TargetSelector.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/DamageData.h"
#include "Core/Logic/Battle/Skill/BattleKit/Core/Model/UnitStatus.h"
#include "Core/Share/Common/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bb {

// The skill framework's general record of one unit's combat values. The
// battle's own units keep theirs in UnitData; this record is what the
// framework's damage resolution and target selection read and write.
class BattleAttributes {
public:
    // An absorbing shield. lifeFrame: -1 lasts for ever, 0 has run out, above 0 alive.
    class ShieldData {
    public:
        int32_t key = 0;
        int32_t value = 0; // damage it can still absorb
        int32_t lifeFrame = 0;
    };

    explicit BattleAttributes(std::string name = {});

    std::string Name;
    int32_t YAttack = 0;
    int32_t YSplashAtk = 0;
    int32_t AttackAdditionalDamage = 0;
    int32_t SpellAdditionalDamage = 0;
    float Pierces = 1;
    int32_t Def = 1;
    int32_t MaxHp = 0;
    int32_t YHp = 0;
    float AtkRange = 0;
    float ViewRange = 0;
    float SelectRange = 0;
    float AttackCD = 0;
    float MoveSpeed = 0;
    bool StopMove = false;
    float AngularSpeed = 0;
    float BulletSpeed = 0;
    float DamageMultiplier = 1;
    float TakenDamageMultiplier = 1;
    float SpellDamageMultiplier = 1;
    float HealMultiplier = 1;
    float MeleeTakenDamageMultiplier = 1;
    float MeleeSpellTakenDamageMultiplier = 1;
    float RangedTakenDamageMultiplier = 1;
    float RangedSpellTakenDamageMultiplier = 1;
    float BuildingAtkDmgMultiplier = 1;
    float SpellTakenDamageMultiplier = 1;
    float BuildingSkillDmgMultiplier = 1;
    float HeroDmgMultiplier = 1;
    float CriticalChance = 0;
    float CriticalDamage = 0;
    float CriticalResistance = 0;
    float CullValue = 0;
    float Hit = 1;
    float Evasion = 0;
    float FrostMultiplier = 1;
    float MinAtkRange = 0;
    int32_t ShieldNum = 0;
    Vector3 Size;
    float SpellPierces = 1;
    float SpellResistance = 1;
    BattleCamps Camp = BattleCamps::None;
    ::bb::UnitTypes UnitTypes = ::bb::UnitTypes::None;
    MoveTypes AtkTargetsMove = MoveTypes::None;
    AttackPatterns AttackPattern = AttackPatterns::None;
    AttackPatterns AttackTargetsPattern = AttackPatterns::None;
    ::bb::UnitTypes AttackTargetsTypes = ::bb::UnitTypes::None;
    int32_t AvoidancePriority = 0;
    ::bb::Race Race = ::bb::Race::None;
    float Radius = 0;
    int32_t unitCount = 1;
    float MinHitRate = 0;
    MoveTypes MoveMethod = MoveTypes::None;
    NavTypes NavType = NavTypes::None;
    float MaxSlope = 50;
    float DeBuffLimit = 0;
    float DecreaseRate = 0;
    TargetSelector Selector;
    DamageData commonAtkDamage{DamageType::Attack, 0, -1};
    float TimeScale = 1;
    Vector3 position;
    Vector3 forward;
    Vector3 shootPoint;
    Vector3 beShootPoint;
    UnitStatus Status;
    bool SummonUnit = false;
    bool HoldUnit = false;
    int32_t TakenDamageLimit = 0;
    int32_t OverflowHp = 0;
    bool IgnoreFieldOcclusion = false;
    std::vector<ShieldData> Shields;

    // Debug labels of the derived values.
    static constexpr const char* kShieldsValueLabel = "血量护盾";
    static constexpr const char* kInvincibleLabel = "无敌";

    // Builds the selector from the targeting fields and starts a fresh status
    // (whose owner is not set).
    void Init();

    // The normal attack's damage at the current attack value.
    DamageData CommonAtkDamage();
    bool IsAlive() const { return YHp > 0; }
    // 0 when MaxHp is not positive.
    float HPRatio() const;
    // The shields still alive (and the everlasting ones).
    int32_t ShieldsValue() const;
    bool Invincible() const;
};

} // namespace bb
