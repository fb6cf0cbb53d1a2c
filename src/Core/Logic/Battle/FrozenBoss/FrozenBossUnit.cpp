#include "Core/Logic/Battle/FrozenBoss/FrozenBossUnit.h"

#include "Core/Logic/Battle/Unit/EnemyKindSteps.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void FrozenBossUnit::OnInit() {
    fsm = std::make_unique<FrozenBossFsm>();
    fsm->Init(this);
    fsm->SwitchState(FrozenBossStateType::IdleState);
    frozenSkillComponent = std::make_shared<bb::FrozenSkillComponent>();
    frozenSkillComponent->Init(
        this, [this] { FrozenSkillEff(); }, [this] { fsm->SwitchState(FrozenBossStateType::WaitAttackState); });
}

// The machine first: the exit of its current state (an attack's) still
// reaches the parts released after it.
void FrozenBossUnit::Release() {
    if (fsm != nullptr) {
        fsm->Release();
        fsm = nullptr;
    }
    if (frozenSkillComponent != nullptr) {
        frozenSkillComponent->Release();
        frozenSkillComponent = nullptr;
    }
}

void FrozenBossUnit::Update() {
    if (fsm != nullptr) {
        fsm->Update();
    }
}

void FrozenBossUnit::BeAttacked(int32_t harm, UnitBase* attackFrom) {
    EnemyKindSteps<FrozenBossUnit>::BeAttacked(*this, harm, attackFrom, [] {});
}

void FrozenBossUnit::Damage() {
    if (const std::shared_ptr<UnitBase> target = Target()) {
        target->BeAttacked(unitData->Atk, this);
    }
}

// A hero that did not freeze (dead, defending) lets the attack run on to its
// end; one that froze takes the attack over until its freeze ends.
void FrozenBossUnit::FrozenSkillEff() {
    EventMgr::Instance().Dispatch(EEventType::BeforeAttacked, std::string_view(unitData->AtkSoundRes));
    const std::shared_ptr<UnitBase> target = Target();
    if (target == nullptr || !target->OnFrozen()) {
        frozenSkillComponent->BaseSkillStage = SkillAttackStage::SkillRecovery;
    }
}

void FrozenBossUnit::CheckMove() {
    EnemyKindSteps<FrozenBossUnit>::CheckMove(*this);
}

} // namespace bb
