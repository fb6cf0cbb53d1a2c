/*
 * Holds the hero frozen on a timer and hurts it at intervals during the first part. startTime
 * marks the entry, freezeTime is the total length that taps cut down, and durationTime is the span
 * already charged with damage. When the time is up the hero is sent to idle and the boss attacks
 * still held move to their recovery stage.
 */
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
    // durationTime is tested before it grows, so ticks fall due at 250, 500 and on to 2250: nine
    // ticks of 2. A late step deals one tick, and the following steps catch up.
    if (durationTime <= kLastDamageTickStart && Now() - startTime >= durationTime + kDamageInterval) {
        durationTime += kDamageInterval;
        host->BeAttacked(kDamagePerTick, nullptr);
    }
    // Four taps cut 4000 to 3000, so the freeze then ends at the first step 3000 ms or more after
    // entry.
    if (freezeTime <= Now() - startTime) {
        host->fsm->SwitchState(PlayerStateType::IdleState);
        for (const std::weak_ptr<FrozenSkillComponent>& held : skillComponents) {
            if (const std::shared_ptr<FrozenSkillComponent> component = held.lock()) {
                component->BaseSkillStage = SkillAttackStage::SkillRecovery;
            }
        }
        skillComponents.clear();
    }
}

void PlayerFreezeState::SetSkillComponent(std::weak_ptr<FrozenSkillComponent> component) {
    // Neither pointer ordering before the other means both share one owner, so a boss that freezes
    // twice is held once; expired entries go too.
    std::erase_if(skillComponents, [&component](const std::weak_ptr<FrozenSkillComponent>& held) {
        return held.expired() || (!held.owner_before(component) && !component.owner_before(held));
    });
    skillComponents.push_back(std::move(component));
}

void PlayerFreezeState::ExitState() {
    EventMgr::Instance().Dispatch(EEventType::UnUnitFreeze, host->unitData->Id);
}

void PlayerFreezeState::OnClick() {
    freezeTime -= kTapShortening;
    EventMgr::Instance().Dispatch(EEventType::OnClickFreeze, host->unitData->Id);
}

} // namespace bb
