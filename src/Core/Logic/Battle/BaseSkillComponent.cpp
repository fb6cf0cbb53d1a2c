/*
 * Times a swing whose cast falls within the ordinary swing and whose end is pushed back by the
 * skill's own duration. StartAtk fixes the times once, then Update moves the stage from start-up
 * through recovery to none, calling the damage callback at the cast and the finish callback at the
 * end. While a boss's attack runs, each step sends the milliseconds since its start, and the
 * progress goes back to 0 once the attack has finished.
 */
#include "Core/Logic/Battle/BaseSkillComponent.h"

#include "Core/Logic/Battle/AttackTiming.h"
#include "Core/Logic/Battle/UnitBase.h"
#include "Core/Logic/Time/LogicTimeMgr.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Log/Logger.h"

#include <string>
#include <utility>

namespace bb {

void BaseSkillComponent::Init(UnitBase* unit, std::function<void()> attackAction,
                              std::function<void()> finishedRecovery_) {
    host = unit;
    unitData = unit->unitData;
    damageCallBack = std::move(attackAction);
    finishedRecovery = std::move(finishedRecovery_);
    attackStage = SkillAttackStage::None;
}

void BaseSkillComponent::StartAtk() {
    if (host->AttackTarget.expired()) {
        return;
    }
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    const int32_t dur = AttackTiming::Duration(*unitData);
    startAtkTime = now;
    startSkillTime = now + AttackTiming::Part(unitData->AtkDamageTimePercent, dur);
    // Without its skill row the skill swing lasts the plain swing: the battle
    // goes on, and the fault is logged once for this unit.
    int32_t skillDuration = 0;
    // ConfigId 12 reads row 1201.
    if (const AgentSkill* row = TableMgr::Instance().GetAgentSkill(unitData->ConfigId * 100 + 1)) {
        skillDuration = row->SkillDuration;
    } else if (!missingRowLogged) {
        // Reset leaves this flag set, so later attacks of the same component don't log again.
        missingRowLogged = true;
        Logger::LogError("battle: no AgentSkill row " + std::to_string(unitData->ConfigId * 100 + 1) +
                         " for the skill swing of agent " + std::to_string(unitData->ConfigId));
    }
    attackStage = SkillAttackStage::SkillStartUp;
    // A 1000 ms swing started at 2000 with a SkillDuration of 1500 ends at 4500; the cast time is
    // not moved by it.
    endSkillTime = now + dur + skillDuration;
    AttackTiming::AnnounceStart(*host);
}

void BaseSkillComponent::Update() {
    if (attackStage == SkillAttackStage::None) {
        return;
    }
    const int32_t now = LogicTimeHelper::GetTimeNowMillis();
    if (unitData->UnitType == UnitType::Boss) {
        EventMgr::Instance().Dispatch(EEventType::UnitSkillProgress, unitData->Id, now - startAtkTime);
    }
    if (attackStage != SkillAttackStage::SkillRecovery) {
        if (attackStage != SkillAttackStage::SkillStartUp || now < startSkillTime) {
            return;
        }
        if (damageCallBack) {
            damageCallBack();
        }
        attackStage = SkillAttackStage::SkillRecovery;
    }
    if (now < endSkillTime) {
        return;
    }
    // Cleared first, so a new attack started by the callback is not wiped out.
    attackStage = SkillAttackStage::None;
    if (finishedRecovery) {
        finishedRecovery();
    }
    // The record is read after the callback, so the callback must not release this component.
    EventMgr::Instance().Dispatch(EEventType::UnitSkillProgress, unitData->Id, int32_t{0});
}

void BaseSkillComponent::Reset() {
    attackStage = SkillAttackStage::None;
    startAtkTime = 0;
    startSkillTime = 0;
    endSkillTime = 0;
}

void BaseSkillComponent::Release() {
    Reset();
    unitData = nullptr;
}

} // namespace bb
