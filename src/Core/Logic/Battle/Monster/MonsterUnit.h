#pragma once

#include "Core/Logic/Battle/BaseAtkComponent.h"
#include "Core/Logic/Battle/Monster/Fsm/EnemyFsm.h"
#include "Core/Logic/Battle/UnitBase.h"

#include <memory>
#include <string>

namespace bb {

// The ordinary enemy of a wave. At its creation it looks once for the hero
// within its patrol range, walks after it, waits AtkWaitTime at striking
// distance, strikes, waits and strikes again for as long as the hero lives and
// stays within its patrol range; then it stops and looks once more.
class MonsterUnit final : public UnitBase {
public:
    void OnInit() override;
    void Release() override;
    void Update() override;
    void BeAttacked(int32_t harm, UnitBase* attackFrom) override;
    int32_t CalculateDamage() override { return unitData->Atk; }
    void Damage() override;
    void Heal(int32_t) override {}
    void OnSetPos() override {}

    // The attack's hit: Atk to AttackTarget, whatever the AttackType.
    void BaseAttackEff();
    void PlayAtkEffect(const std::string& res);
    // Asks the view for the walking animation again while pursuing: the
    // pursuit began inside OnInit, before the view existed.
    void CheckMove();

    EnemyFsm* GetEnemyFsm() const { return fsm.get(); }

    std::unique_ptr<EnemyFsm> fsm;
    std::unique_ptr<bb::BaseAtkComponent> baseAtkComponent;
    // Whom the monster pursues (set by the idle search).
    std::weak_ptr<UnitBase> PatrolTarget;
};

} // namespace bb
