#pragma once

#include "Core/Model/UnitData/UnitType.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <memory>

namespace engine {
class Node;
}

namespace bb {

class AttackSlider;
class HealthSlider;
class SkillSlider;
class SleepSlider;
struct UnitData;

// One unit's bars over its model: a health bar for every unit, and an attack
// bar for a boss. Every change is also raised on the bus for the battle
// display's screen bars, which act on their own unit's id only. A skill boss
// (configuration id above 500) has its bars on the display alone.
class AgentSliderView {
public:
    // `sleepTrans` is not used: no bar is placed there.
    void InitSlider(engine::Node* healthTrans, const std::shared_ptr<const UnitData>& unitData,
                    engine::Node* attackTrans = nullptr, engine::Node* sleepTrans = nullptr);
    void InitNormalSlider(engine::Node* healthTrans, const UnitData& unitData);
    void BossSliderInit(engine::Node* healthTrans, const std::shared_ptr<const UnitData>& unitData,
                        engine::Node* attackTrans, engine::Node* sleepTrans = nullptr);

    // Once per rendered frame.
    void Update();
    void HealthDamage(UnitType unitType, int damageNum, engine::Node* agentObj);
    void ChangeAttackValue(int attackProgress);
    void ChangeSkillValue(int skillProgress);
    void ChangeSleepValue(int sleepProgress);
    // At every attack start.
    void ShowAttackSlider();
    // At death and when the view goes: the bars back to their pools. A second
    // call only raises HideUISlider again.
    void ReleaseSlider(UnitType unitType);

    // The milliseconds from an attack's start to its damage, the attack bar's
    // maximum.
    static int AttackBarMax(const UnitData& unitData);

    engine::Ref<HealthSlider> healthSlider;
    engine::Ref<AttackSlider> attackSlider;
    engine::Ref<SkillSlider> skillSlider;
    engine::Ref<SleepSlider> sleepSlider;
    int64_t unitId = 0;
};

} // namespace bb
