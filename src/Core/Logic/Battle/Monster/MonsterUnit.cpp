#include "Core/Logic/Battle/Monster/MonsterUnit.h"

#include "Core/Logic/Battle/KillCoin/KillCoinManager.h"
#include "Core/Logic/Battle/Unit/UnitController.h"
#include "Core/Logic/BattleScene.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {

void MonsterUnit::OnInit() {
    fsm = std::make_unique<EnemyFsm>();
    fsm->Init(this);
    fsm->SwitchState(EnemyStateType::IdleState);
    baseAtkComponent = std::make_unique<bb::BaseAtkComponent>();
    baseAtkComponent->Init(
        this, [this] { BaseAttackEff(); }, [this] { fsm->SwitchState(EnemyStateType::WaitAttackState); },
        [this](const std::string& res) { PlayAtkEffect(res); });
}

// The machine first: the exit of its current state (an attack's) still
// reaches the parts released after it.
void MonsterUnit::Release() {
    if (fsm != nullptr) {
        fsm->Release();
        fsm = nullptr;
    }
    if (baseAtkComponent != nullptr) {
        baseAtkComponent->Release();
        baseAtkComponent = nullptr;
    }
}

void MonsterUnit::Update() {
    if (fsm != nullptr) {
        fsm->Update();
    }
}

// A monster dies, raises its death events and pays its kill coin exactly once,
// at the hit that takes Hp to 0 or below; later hits change nothing.
void MonsterUnit::BeAttacked(int32_t harm, UnitBase* attackFrom) {
    if (IsDeath()) {
        return;
    }
    UnitController::UnitBeAttacked(*this, harm, attackFrom);
    if (unitData->Hp > 0) {
        return;
    }
    if (fsm != nullptr) {
        fsm->SwitchState(EnemyStateType::DeathState);
    }
    if (BattleScene* scene = BattleScene::Instance(); scene != nullptr && scene->killCoinManager != nullptr) {
        scene->killCoinManager->CreateKillCoin(unitData->Pos, *unitData);
    }
}

void MonsterUnit::Damage() {
    if (const std::shared_ptr<UnitBase> target = Target()) {
        target->BeAttacked(CalculateDamage(), this);
    }
}

void MonsterUnit::BaseAttackEff() {
    Damage();
}

void MonsterUnit::PlayAtkEffect(const std::string& res) {
    EventMgr::Instance().Dispatch(EEventType::PlayAtkEffect, unitData->Id, std::string_view(res));
}

void MonsterUnit::CheckMove() {
    if (fsm != nullptr && fsm->IsIn(EnemyStateType::PursueState)) {
        EventMgr::Instance().Dispatch(EEventType::PlayMoveAnim, unitData->Id);
    }
}

} // namespace bb
