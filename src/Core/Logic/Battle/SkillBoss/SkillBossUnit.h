#pragma once

#include "Core/Logic/Battle/BaseSkillComponent.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossFsm.h"
#include "Core/Logic/Battle/SkillBoss/Fsm/SkillBossStateType.h"
#include "Core/Logic/Battle/UnitBase.h"

#include <cstdint>
#include <memory>

namespace bb {

class SkillRunner;

// The boss of the joystick levels: it stays put until the player's first
// joystick move, then walks to the hero and attacks at once. Each attack
// casts the first skill of its runner (the meteor shower for agent 501, the
// laser for 502); after SkillTimes attacks, AtkWaitTime apart, it rests for
// AfterSkillTime and reports the rest for its sleep bar.
class SkillBossUnit final : public UnitBase {
public:
    using StateType = SkillBossStateType;

    SkillBossUnit();
    ~SkillBossUnit() override;

    void OnInit() override;
    // Stops its skills: every sequence it started is aborted, so nothing it
    // cast outlives it.
    void Release() override;
    void Update() override;
    void BeAttacked(int32_t harm, UnitBase* attackFrom) override;
    int32_t CalculateDamage() override { return unitData->Atk; }
    // Atk to AttackTarget; nothing in the battle calls it.
    void Damage() override;
    void Heal(int32_t) override {}
    void OnSetPos() override {}

    // The cast moment of an attack.
    void BaseAttackEff();
    // The end of an attack: the next of the series, or the rest.
    void OnAttackEnd();
    void CheckMove();

    SkillBossFsm* GetSkillBossFsm() const { return fsm.get(); }

    std::unique_ptr<SkillBossFsm> fsm;
    std::unique_ptr<bb::BaseSkillComponent> baseAtkComponent;
    std::weak_ptr<UnitBase> PatrolTarget;
    std::unique_ptr<bb::SkillRunner> skillRunner;
    int32_t skillTimes = 0; // attacks started since the last rest

private:
    bool missingRunnerLogged = false;
};

} // namespace bb
