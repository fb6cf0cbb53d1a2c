/*
 * Ties three bars to one unit at a time. Init fills the bars from the unit's data, registers the
 * event handlers and stores the unit id; each handler then ignores events whose long1 differs from
 * that id. Init does not show the canvas group itself: a ShowUISlider event for the unit does
 * that, and Release hides the group and drops the handlers.
 */
#include "Core/View/UI/BattleView/BattleUISlider.h"

#include "Core/Model/ConfigScripts/AgentSkill.h"
#include "Core/Model/TableMgr/TableMgr.h"
#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/Slider/SkillSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"

namespace bb {

// A speed of 0 or less never reaches the division: the bar gets maximum 0.
int32_t BattleUISlider::SkillReleaseMillis(float atkDamageTimePercent, int32_t atkSpeed) {
    if (atkSpeed <= 0) {
        return 0;
    }
    // 1000 / atkSpeed is the attack's length in seconds, and the last factor makes it
    // milliseconds. Speed 2000 gives 500 ms, and a percent of 0.5 puts the release at 250 ms, so
    // the percent is a fraction of 1, not of 100.
    return TruncToInt(atkDamageTimePercent * ((1000.0f / static_cast<float>(atkSpeed)) * 1000.0f));
}

void BattleUISlider::Init(const UnitData& unitData) {
    // Release also hides the group, so bars that are bound again wait for a new ShowUISlider.
    if (haveInit) {
        Release();
    }
    if (HealthSlider* health = healthSlider.Get()) {
        health->Init(unitData.Hp);
    }
    // The skill row's key is the config id times 100 plus 1: ConfigId 12 looks up row 1201.
    const AgentSkill* row = TableMgr::Instance().GetAgentSkill(unitData.ConfigId * 100 + 1);
    SkillSlider* skill = skillSlider.Get();
    if (skill != nullptr) {
        if (row != nullptr && row->ShowSlider > 0) {
            skill->Init(SkillReleaseMillis(unitData.AtkDamageTimePercent, unitData.AtkSpeed));
            skill->GetNode().SetActive(true);
        } else {
            skill->GetNode().SetActive(false);
        }
    }
    if (SleepSlider* sleep = sleepSlider.Get()) {
        sleep->Init(row != nullptr ? row->AfterSkillTime : 0);
    }
    Register();
    haveInit = true;
    unitId = unitData.Id;
}

void BattleUISlider::Register() {
    // The flag keeps a second call from adding the handlers twice, and lets Unregister run from
    // both Release and OnDestroy while removing them once.
    if (registered) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    bus.Register<&BattleUISlider::ShowSlider>(EEventType::ShowUISlider, this);
    bus.Register<&BattleUISlider::HideSlider>(EEventType::HideUISlider, this);
    bus.Register<&BattleUISlider::HealthDamage>(EEventType::RefreshHealthSlider, this);
    bus.Register<&BattleUISlider::ChangeSkillValue>(EEventType::RefreshSkillSlider, this);
    bus.Register<&BattleUISlider::ChangeSleepValue>(EEventType::RefreshSleepSlider, this);
    registered = true;
}

void BattleUISlider::Unregister() {
    if (!registered) {
        return;
    }
    EventMgr& bus = EventMgr::Instance();
    bus.Unregister<&BattleUISlider::ShowSlider>(EEventType::ShowUISlider, this);
    bus.Unregister<&BattleUISlider::HideSlider>(EEventType::HideUISlider, this);
    bus.Unregister<&BattleUISlider::HealthDamage>(EEventType::RefreshHealthSlider, this);
    bus.Unregister<&BattleUISlider::ChangeSkillValue>(EEventType::RefreshSkillSlider, this);
    bus.Unregister<&BattleUISlider::ChangeSleepValue>(EEventType::RefreshSleepSlider, this);
    registered = false;
}

void BattleUISlider::Release() {
    haveInit = false;
    Utils::SetCanvasGroup(canvasGroup.Get(), false);
    Unregister();
}

void BattleUISlider::Update() {
    // Only the health bar is ticked from here; the other two change through their events.
    if (HealthSlider* health = healthSlider.Get()) {
        health->UpdateSlider();
    }
}

void BattleUISlider::ShowSlider(CoreEvent& coreEvent) {
    // Showing needs a live binding as well as the id, because unitId keeps its old value after
    // Release. Hiding needs the id alone.
    if (coreEvent.long1 == unitId && haveInit) {
        Utils::SetCanvasGroup(canvasGroup.Get(), true);
    }
}

void BattleUISlider::HideSlider(CoreEvent& coreEvent) {
    if (coreEvent.long1 == unitId) {
        Utils::SetCanvasGroup(canvasGroup.Get(), false);
    }
}

void BattleUISlider::HealthDamage(CoreEvent& coreEvent) {
    HealthSlider* health = healthSlider.Get();
    if (coreEvent.long1 == unitId && health != nullptr) {
        health->Damage(static_cast<float>(coreEvent.int1));
    }
}

void BattleUISlider::ChangeSkillValue(CoreEvent& coreEvent) {
    SkillSlider* skill = skillSlider.Get();
    // A skill bar that Init switched off, for a unit whose row has no ShowSlider, ignores
    // progress.
    if (coreEvent.long1 == unitId && skill != nullptr && skill->GetNode().ActiveInHierarchy()) {
        skill->ChangeSkillValue(coreEvent.int1);
    }
}

void BattleUISlider::ChangeSleepValue(CoreEvent& coreEvent) {
    SleepSlider* sleep = sleepSlider.Get();
    if (coreEvent.long1 == unitId && sleep != nullptr && sleep->GetNode().ActiveInHierarchy()) {
        sleep->ChangeSleepValue(coreEvent.int1);
    }
}

void BattleUISlider::OnDestroy() {
    // Only the handlers registered with this object are dropped; the group's visibility is left as
    // it is.
    Unregister();
}

void BattleUISlider::Read(const engine::TemplateFields& fields) {
    healthSlider = fields.ComponentRef<HealthSlider>("healthSlider");
    skillSlider = fields.ComponentRef<SkillSlider>("skillSlider");
    sleepSlider = fields.ComponentRef<SleepSlider>("sleepSlider");
    canvasGroup = fields.ComponentRef<engine::CanvasGroup>("canvasGroup");
}

} // namespace bb
