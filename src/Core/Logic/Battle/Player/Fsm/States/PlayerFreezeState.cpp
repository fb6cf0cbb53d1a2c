#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"

#include "Core/Logic/Battle/FrozenSkillComponent.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

namespace bb {
namespace {

constexpr float kFreezeTime = 4000;
constexpr float kTapShortening = 250;
constexpr float kDamageInterval = 250;
constexpr float kLastDamageTickStart = 2000;
constexpr int32_t kDamagePerTick = 2;

float Now() {
    return static_cast<float>(LogicTimeHelper::GetTimeNowMillis());
}

} // namespace

void PlayerFreezeState::OnInit() {
    playerStateType = PlayerStateType::FreezeState;
    IsUpdateEnable = true;
}

void PlayerFreezeState::EnterState() {
    EventMgr::Instance().Dispatch(EEventType::UnitFreeze, host->unitData->Id);
    durationTime = 0;
    freezeTime = kFreezeTime;
    startTime = Now();
}

void PlayerFreezeState::Update() {
    if (host->IsDeath()) {
        host->fsm->SwitchState(PlayerStateType::DeathState);
    }
    if (durationTime <= kLastDamageTickStart && Now() - startTime >= durationTime + kDamageInterval) {
        durationTime += kDamageInterval;
        host->BeAttacked(kDamagePerTick, nullptr);
    }
    if (freezeTime <= Now() - startTime) {
        host->fsm->SwitchState(PlayerStateType::IdleState);
        if (const std::shared_ptr<FrozenSkillComponent> component = skillComponent.lock()) {
            component->BaseSkillStage = SkillAttackStage::SkillRecovery;
        }
    }
}

void PlayerFreezeState::ExitState() {
    EventMgr::Instance().Dispatch(EEventType::UnUnitFreeze, host->unitData->Id);
}

void PlayerFreezeState::OnClick() {
    freezeTime -= kTapShortening;
    EventMgr::Instance().Dispatch(EEventType::OnClickFreeze, host->unitData->Id);
}

} // namespace bb
