#pragma once

#include "Core/Share/EventMgr/CoreEvent.h"
#include "Core/Share/Tools/Lifetime.h"
#include "Core/View/Battle/Health/HealthSlider.h"
#include "Core/View/Battle/Slider/SkillSlider.h"
#include "Core/View/Battle/Slider/SleepSlider.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/CanvasGroup.h"

#include <cstdint>
#include <memory>

namespace bb {

struct UnitData;

// The battle display's bars of a skill boss: health, skill progress and the
// rest after the skills, bound to one boss by InitUISlider and fed by the bar
// events that carry its unit id.
//
// Template fields: "healthSlider", "skillSlider", "sleepSlider" (paths of the
// bars' nodes), "canvasGroup" (the group that shows or hides all three).
class BattleUISlider : public engine::Component {
public:
    // Binds the bars to the boss; binding again first drops the old binding.
    // Without the boss's AgentSkill row the skill bar is hidden and the rest bar's
    // maximum is 0.
    void Init(const UnitData& unitData);
    void Release();
    void Update() override;

    void ShowSlider(CoreEvent& coreEvent);
    void HideSlider(CoreEvent& coreEvent);
    void HealthDamage(CoreEvent& coreEvent);
    void ChangeSkillValue(CoreEvent& coreEvent);
    void ChangeSleepValue(CoreEvent& coreEvent);

    void OnDestroy() override;
    void Read(const engine::TemplateFields& fields) override;

    // Milliseconds from the start of a skill attack to its release.
    static int32_t SkillReleaseMillis(float atkDamageTimePercent, int32_t atkSpeed);

    bool HaveInit() const { return haveInit; }
    int64_t UnitId() const { return unitId; }
    HealthSlider* Health() const { return healthSlider.Get(); }
    SkillSlider* Skill() const { return skillSlider.Get(); }
    SleepSlider* Sleep() const { return sleepSlider.Get(); }
    engine::CanvasGroup* Group() const { return canvasGroup.Get(); }

    std::weak_ptr<const void> Lifetime() const { return life_.Watch(); }

private:
    void Register();
    void Unregister();

    engine::Ref<HealthSlider> healthSlider;
    engine::Ref<SkillSlider> skillSlider;
    engine::Ref<SleepSlider> sleepSlider;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool haveInit = false;
    bool registered = false;
    int64_t unitId = 0;
    ::bb::Lifetime life_;
};

} // namespace bb
