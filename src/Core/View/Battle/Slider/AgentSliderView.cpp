/*
 * Gives a unit its pooled bars, feeds them with the unit's progress and hands them back at the
 * end. InitSlider comes first: it stores the id that later events carry and picks the bars by unit
 * type. From then on each change goes to the bar on the model, if there is one, and most are also
 * dispatched with the unit's id. A bar that was not created is a null reference, so the same calls
 * work for units with few bars or none.
 */
#include "Core/View/Battle/Slider/AgentSliderView.h"

#include "Core/Model/UnitData/UnitData.h"
#include "Core/Share/EventMgr/EventMgr.h"
#include "Core/Share/TemplatePool/TemplatePoolMgr.h"
#include "Core/Share/Tools/Truncate.h"
#include "Core/Share/Tools/Utils.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/Slider/AttackSlider.h"
#include "Core/View/Battle/Slider/SkillSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"

namespace bb {
namespace {

constexpr const char* kSliders = "Sliders";
constexpr const char* kBossHealthSlider = "BossHealthSlider";
constexpr const char* kBossAttackSlider = "BossAttackSlider";
constexpr const char* kBossSkillSlider = "BossSkillSlider";
constexpr const char* kBossSleepSlider = "BossSleepSlider";
constexpr const char* kHitSpark = "RobinHood_Skill2_Hit";

// A pooled bar copy under `anchor` at its origin, and its component.
template <class Bar>
Bar* TakeBar(const char* key, engine::Node* anchor) {
    // The result is null both when the pool has no copy and when the copy lacks the component, so
    // callers test the reference before using the bar.
    engine::Node* copy = TemplatePoolMgr::Instance().GetObject(key);
    if (copy == nullptr) {
        return nullptr;
    }
    if (anchor != nullptr) {
        copy->SetParent(anchor, false);
    }
    // A pooled copy can still hold the offset of its last use, so it is set back to the anchor's
    // origin.
    copy->SetLocalPosition(glm::vec3(0.0f));
    return copy->GetComponent<Bar>();
}

// The reference is cleared whether or not the bar still exists, so a repeated release cannot
// return the same node twice.
template <class Bar>
void ReturnBar(const char* key, engine::Ref<Bar>& bar) {
    if (Bar* b = bar.Get()) {
        TemplatePoolMgr::Instance().ReturnObject(key, &b->GetNode());
    }
    bar = nullptr;
}

} // namespace

void AgentSliderView::InitSlider(engine::Node* healthTrans, const std::shared_ptr<const UnitData>& unitData,
                                 engine::Node* attackTrans, engine::Node* sleepTrans) {
    // Stored before the branch, since even a boss without bars on its model dispatches later
    // changes under this id.
    unitId = unitData->Id;
    if (unitData->UnitType != UnitType::Boss) {
        InitNormalSlider(healthTrans, *unitData);
    } else {
        BossSliderInit(healthTrans, unitData, attackTrans, sleepTrans);
    }
}

void AgentSliderView::InitNormalSlider(engine::Node* healthTrans, const UnitData& unitData) {
    healthSlider = TakeBar<HealthSlider>(kSliders, healthTrans);
    if (HealthSlider* bar = healthSlider.Get()) {
        bar->Init(unitData.Hp);
    }
}

void AgentSliderView::BossSliderInit(engine::Node* healthTrans, const std::shared_ptr<const UnitData>& record,
                                     engine::Node* attackTrans, engine::Node* /*sleepTrans*/) {
    const UnitData& unitData = *record;
    // The limit is exclusive: a boss with id 500 gets bars on its model, while 501 only raises
    // InitUISlider and leaves all bar references as they were.
    if (unitData.ConfigId > 500) {
        // The unit's own record, shared, as the unit-creation event carries it.
        EventMgr::Instance().Dispatch(EEventType::InitUISlider, Boxed(record));
        return;
    }
    healthSlider = TakeBar<HealthSlider>(kBossHealthSlider, healthTrans);
    if (HealthSlider* bar = healthSlider.Get()) {
        bar->Init(unitData.Hp);
    }
    attackSlider = TakeBar<AttackSlider>(kBossAttackSlider, attackTrans);
    if (AttackSlider* bar = attackSlider.Get()) {
        // The maximum is set while the bar is still active; it then stays hidden until
        // ShowAttackSlider.
        bar->Init(AttackBarMax(unitData));
        Utils::SetActive(&bar->GetNode(), false);
    }
}

// Takes 1000 / AtkSpeed as the seconds of one attack, turns them into milliseconds and keeps the
// share before the damage point. With a speed of 500 and a share of 0.5 this is 0.5 x 2000 = 1000.
// A speed of 0 or less counts as 1, which avoids a division by zero.
int AgentSliderView::AttackBarMax(const UnitData& unitData) {
    const float speed = static_cast<float>(unitData.AtkSpeed > 0 ? unitData.AtkSpeed : 1);
    return TruncToInt(unitData.AtkDamageTimePercent * (1000.0f / speed * 1000.0f));
}

void AgentSliderView::Update() {
    if (HealthSlider* bar = healthSlider.Get()) {
        bar->UpdateSlider();
    }
}

void AgentSliderView::HealthDamage(UnitType unitType, int damageNum, engine::Node* agentObj) {
    if (HealthSlider* bar = healthSlider.Get()) {
        bar->Damage(static_cast<float>(damageNum));
        engine::Slider* slider = bar->healthSlider();
        // Read after Damage has been applied. Without a slider, the damage added here cancels the
        // subtraction in the test below, which then compares the bar's remaining health.
        const float shown = slider != nullptr ? slider->Value() : static_cast<float>(bar->health + damageNum);
        // The spark appears only for an enemy whose shown value exceeds this hit: 30 shown and a
        // hit of 10 leave 20 and give a spark, a hit of 30 leaves 0 and gives none.
        if (unitType == UnitType::Enemy && shown - static_cast<float>(damageNum) > 0.01f && agentObj != nullptr) {
            if (engine::Node* spark = TemplatePoolMgr::Instance().GetObject(kHitSpark)) {
                spark->SetName(kHitSpark);
                spark->SetPosition(agentObj->Position() + glm::vec3(0.0f, 0.5f, 0.0f));
            }
        }
    }
    // Dispatched even without a bar on the model, because a boss shown only on the display depends
    // on this event.
    EventMgr::Instance().Dispatch(EEventType::RefreshHealthSlider, unitId, damageNum);
}

void AgentSliderView::ChangeAttackValue(int attackProgress) {
    if (AttackSlider* bar = attackSlider.Get()) {
        bar->ChangeAttackValue(attackProgress);
    }
}

void AgentSliderView::ChangeSkillValue(int skillProgress) {
    if (SkillSlider* bar = skillSlider.Get()) {
        bar->ChangeSkillValue(skillProgress);
    }
    EventMgr::Instance().Dispatch(EEventType::RefreshSkillSlider, unitId, skillProgress);
}

void AgentSliderView::ChangeSleepValue(int sleepProgress) {
    if (SleepSlider* bar = sleepSlider.Get()) {
        bar->ChangeSleepValue(sleepProgress);
    }
    EventMgr::Instance().Dispatch(EEventType::RefreshSleepSlider, unitId, sleepProgress);
}

void AgentSliderView::ShowAttackSlider() {
    if (AttackSlider* bar = attackSlider.Get()) {
        Utils::SetActive(&bar->GetNode(), true);
    }
    if (SkillSlider* bar = skillSlider.Get()) {
        Utils::SetActive(&bar->GetNode(), true);
    }
    if (SleepSlider* bar = sleepSlider.Get()) {
        Utils::SetActive(&bar->GetNode(), true);
    }
    EventMgr::Instance().Dispatch(EEventType::ShowUISlider, unitId);
}

// The type must be the one given to InitSlider, as it decides which pool keys the bars go back
// under. Without a health bar nothing is returned and only the hide event is raised.
void AgentSliderView::ReleaseSlider(UnitType unitType) {
    if (healthSlider) {
        if (unitType == UnitType::Boss) {
            ReturnBar(kBossHealthSlider, healthSlider);
            ReturnBar(kBossAttackSlider, attackSlider);
            ReturnBar(kBossSkillSlider, skillSlider);
            ReturnBar(kBossSleepSlider, sleepSlider);
        } else {
            ReturnBar(kSliders, healthSlider);
        }
    }
    healthSlider = nullptr;
    EventMgr::Instance().Dispatch(EEventType::HideUISlider, unitId);
}

} // namespace bb
