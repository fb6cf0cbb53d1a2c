/*
 * Runs one swing as a small state machine that its owner steps. Init binds the unit and the
 * callbacks, StartAtk turns the unit's record into absolute logic times, and Update compares those
 * times with the clock and fires the effect, damage and finish callbacks as they fall due. Reset
 * has to come between two attacks, because StartAtk leaves the effect-played flag as it is.
 */
#include "Core/Logic/Battle/BaseAtkComponent.h"

#include "Core/Logic/Battle/AttackTiming.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Truncate.h"

#include <utility>

namespace bb {

void BaseAtkComponent::Init(UnitBase* unit, std::function<void()> attackAction, std::function<void()> finishedRecovery_,
                            atkEffectDelegate atkEffectCallBack) {
    host = unit;
    // The record is shared with the unit and read again at every start, so a speed changed in it
    // counts from the next swing.
    unitData = unit->unitData;
    damageCallBack = std::move(attackAction);
    finishedRecovery = std::move(finishedRecovery_);
    AtkEffectDelegate = std::move(atkEffectCallBack);
    attackStage = BaseAttackStage::None;
}

void BaseAtkComponent::StartAtk() {
    if (host->AttackTarget.expired()) {
        return;
    }
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    const int32_t dur = AttackTiming::Duration(*unitData);
    startAtkTime = now;
    // With a 1000 ms swing started at 2000 and a fraction of 0.5, the hit is due at 2500 and the
    // end at 3000.
    damageTime = now + AttackTiming::Part(unitData->AtkDamageTimePercent, dur);
    endAtkTime = now + dur;
    attackStage = BaseAttackStage::AttackStartUp;
    atkEffectTime = now + AttackTiming::Part(unitData->AtkEffectTimePercent, dur);
    AttackTiming::AnnounceStart(*host);
}

// A projectile's effect shows when it arrives: its flight at 10 units per
// second, measured anew at every step while the effect is pending.
int32_t BaseAtkComponent::EffectMoment() const {
    if (unitData->AttackType != AttackType::ProjectileAtk || isAtkEffectPlayed) {
        return atkEffectTime;
    }
    const std::shared_ptr<UnitBase> target = host->Target();
    if (target == nullptr) {
        return atkEffectTime;
    }
    const float distance = Vector3::Distance(unitData->Pos, target->unitData->Pos);
    // A target 5 units away adds 500 ms.
    return atkEffectTime + TruncToInt(distance / 10.0f * 1000.0f);
}

void BaseAtkComponent::Update() {
    if (attackStage == BaseAttackStage::None) {
        return;
    }
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    if (unitData->UnitType == UnitType::Boss) {
        EventMgr::Instance().Dispatch(EEventType::UnitAttackProgress, unitData->Id, now - startAtkTime);
    }
    if (EffectMoment() < now && !isAtkEffectPlayed) {
        if (AtkEffectDelegate) {
            AtkEffectDelegate(unitData->AtkEffectRes);
        }
        isAtkEffectPlayed = true;
    }
    if (attackStage != BaseAttackStage::AttackRecovery) {
        if (attackStage != BaseAttackStage::AttackStartUp || now < damageTime) {
            return;
        }
        if (damageCallBack) {
            damageCallBack();
        }
        attackStage = BaseAttackStage::AttackRecovery;
    }
    if (now < endAtkTime) {
        return;
    }
    // The stage is cleared before the callback runs, so an attack started from inside the callback
    // keeps its own stage.
    attackStage = BaseAttackStage::None;
    if (finishedRecovery) {
        finishedRecovery();
    }
}

void BaseAtkComponent::Reset() {
    attackStage = BaseAttackStage::None;
    startAtkTime = 0;
    damageTime = 0;
    atkEffectTime = 0;
    endAtkTime = 0;
    isAtkEffectPlayed = false;
}

void BaseAtkComponent::Release() {
    Reset();
    // Init has to run again before the next StartAtk, which reads the record.
    unitData = nullptr;
}

} // namespace bb
