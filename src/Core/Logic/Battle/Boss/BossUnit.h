#pragma once

#include "Core/Logic/Battle/BaseAtkComponent.h"
#include "Core/Logic/Battle/Boss/Fsm/BossFsm.h"
#include "Core/Logic/Battle/Boss/Fsm/BossStateType.h"
#include "Core/Logic/Battle/UnitBase.h"

#include <memory>
#include <string>

namespace bb {

class SkillRunner;

// The boss of the boss levels, on the monster's pattern: one search for the
// hero, pursuit, AtkWaitTime at striking distance, an attack, a wait, and so
// on. Its attack by AttackType: a melee strike, a remote swing that deals
// nothing, or a thrown rock that lands after its flight at 10 units per
// second, even when the boss has died meanwhile (never once its battle is
// settled or left). It gives an attack up when the hero is farther than the
// hero's own patrol range.
class BossUnit final : public UnitBase {
public:
    using StateType = BossStateType;

    BossUnit();
    ~BossUnit() override;

    void OnInit() override;
    void Release() override;
    void Update() override;
    void BeAttacked(int32_t harm, UnitBase* attackFrom) override;
    int32_t CalculateDamage() override { return unitData->Atk; }
    void Damage() override;
    void Heal(int32_t) override {}
    void OnSetPos() override {}

    // The attack state's entry, by AttackType.
    void StartAttack();
    // The hit moment, by AttackType.
    void BaseAttackEff();
    void OnProjectileAtk();
    void PlayAtkEffect(const std::string& res);
    void CheckMove();

    BossFsm* GetBossFsm() const { return fsm.get(); }

    std::unique_ptr<BossFsm> fsm;
    std::unique_ptr<bb::BaseAtkComponent> baseAtkComponent;
    std::weak_ptr<UnitBase> PatrolTarget;
    // Only agents 201, 501 and 502 have one, so in practice a boss has none.
    std::unique_ptr<bb::SkillRunner> skillRunner;

private:
    // An AttackType outside 1 to 4 counts as a melee strike.
    AttackType EffectiveAttackType();

    bool attackTypeLogged = false;
    bool missingRunnerLogged = false;
};

} // namespace bb
