#pragma once

#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossFsm.h"
#include "Core/Logic/Battle/FrozenBoss/Fsm/FrozenBossStateType.h"
#include "Core/Logic/Battle/FrozenSkillComponent.h"
#include "Core/Logic/Battle/UnitBase.h"

#include <memory>

namespace bb {

// The freezing boss, on the monster's pattern, but its attack deals no
// damage: at the attack's freeze moment it asks the hero to freeze, and it
// holds the attack for as long as the hero stays frozen (the hero's freeze
// state ends the hold).
class FrozenBossUnit final : public UnitBase {
public:
    using StateType = FrozenBossStateType;

    void OnInit() override;
    void Release() override;
    void Update() override;
    void BeAttacked(int32_t harm, UnitBase* attackFrom) override;
    int32_t CalculateDamage() override { return unitData->Atk; }
    // Atk to AttackTarget; nothing in the battle calls it.
    void Damage() override;
    void Heal(int32_t) override {}
    void OnSetPos() override {}

    // The freeze moment (the component's hit callback).
    void FrozenSkillEff();
    void CheckMove();

    FrozenBossFsm* GetBossFsm() const { return fsm.get(); }

    std::unique_ptr<FrozenBossFsm> fsm;
    // Shared: the hero's freeze state keeps a weak reference to it.
    std::shared_ptr<bb::FrozenSkillComponent> frozenSkillComponent;
    std::weak_ptr<UnitBase> PatrolTarget;
};

} // namespace bb
