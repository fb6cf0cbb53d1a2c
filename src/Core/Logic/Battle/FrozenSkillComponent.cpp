/*
 * Times one freezing attack on the logic clock, in milliseconds. StartAtk fixes the freeze and end
 * moments, and Update compares the clock with them. The stage steers the flow: start-up leads to
 * the freeze callback, then to a hold if the hero froze or to recovery if not, and the end
 * callback moves the boss on.
 */
#include "Core/Logic/Battle/FrozenSkillComponent.h"

#include "Core/Logic/Battle/AttackTiming.h"
#include "Core/Logic/Battle/Player/Fsm/PlayerFsm.h"
#include "Core/Logic/Battle/Player/Fsm/States/PlayerFreezeState.h"
#include "Core/Logic/Battle/Player/PlayerUnit.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"

#include <utility>

namespace bb {

void FrozenSkillComponent::Init(UnitBase* unit, std::function<void()> attackAction,
                                std::function<void()> finishedRecovery_) {
    host = unit;
    unitData = unit->unitData;
    damageCallBack = std::move(attackAction);
    finishedRecovery = std::move(finishedRecovery_);
    BaseSkillStage = SkillAttackStage::None;
}

void FrozenSkillComponent::StartAtk() {
    // Without a target the stage stays as it was; after a Reset that is None, so Update does
    // nothing.
    if (host->AttackTarget.expired()) {
        return;
    }
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    const int32_t dur = AttackTiming::Duration(*unitData);
    startAtkTime = now;
    endAtkTime = now + dur;
    BaseSkillStage = SkillAttackStage::SkillStartUp;
    damageTime = now + AttackTiming::Part(unitData->AtkDamageTimePercent, dur);
    AttackTiming::AnnounceStart(*host);
}

bool FrozenSkillComponent::HandOverToFrozenHero() {
    const std::shared_ptr<UnitBase> target = host->Target();
    auto* hero = dynamic_cast<PlayerUnit*>(target.get());
    if (hero == nullptr || hero->fsm == nullptr) {
        return false;
    }
    PlayerStateBase* current = hero->fsm->CurrentState();
    if (current == nullptr || current->StateType() != PlayerStateType::FreezeState) {
        return false;
    }
    auto* freeze =
        dynamic_cast<PlayerFreezeState*>(hero->fsm->GetState(static_cast<int32_t>(PlayerStateType::FreezeState)));
    if (freeze == nullptr) {
        return false;
    }
    // weak_from_this needs a shared_ptr owner, which is how the boss holds this component.
    freeze->SetSkillComponent(weak_from_this());
    return true;
}

void FrozenSkillComponent::Update() {
    if (BaseSkillStage == SkillAttackStage::None) {
        return;
    }
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    EventMgr::Instance().Dispatch(EEventType::UnitAttackProgress, unitData->Id, now - startAtkTime);
    if (BaseSkillStage != SkillAttackStage::SkillRecovery) {
        // A hold (SkillRelease) returns here at each step, so reaching the end time alone can't
        // finish the attack.
        if (BaseSkillStage != SkillAttackStage::SkillStartUp || now < damageTime) {
            return;
        }
        if (damageCallBack) {
            damageCallBack();
        }
        // Must follow the callback, which is what asks the hero to freeze.
        if (HandOverToFrozenHero()) {
            BaseSkillStage = SkillAttackStage::SkillRelease;
            return;
        }
        BaseSkillStage = SkillAttackStage::SkillRecovery;
    }
    // With an end at 1800, a hold lifted at 1500 still waits until 1800; one lifted at 2500 ends
    // at the next step.
    if (now < endAtkTime) {
        return;
    }
    // Cleared before the callback, so the end is reported once even if the callback leaves the
    // attack state.
    BaseSkillStage = SkillAttackStage::None;
    if (finishedRecovery) {
        finishedRecovery();
    }
}

void FrozenSkillComponent::Reset() {
    BaseSkillStage = SkillAttackStage::None;
    startAtkTime = 0;
    damageTime = 0;
    endAtkTime = 0;
}

void FrozenSkillComponent::Release() {
    Reset();
    unitData = nullptr;
}

} // namespace bb
