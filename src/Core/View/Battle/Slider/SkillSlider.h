#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Slider;
}

namespace bb {

// A skill bar: fills with the progress of a skill and drives the defence
// hint like the attack bar. Used by the battle display's boss bars.
//
// Template field: "skillSlider" (path of the slider's node).
class SkillSlider : public engine::Component {
public:
    void Init(int max);
    void ChangeSkillValue(int value);

    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Slider> skillSlider;
    int maxValue = 0;
    int curValue = 0;
};

} // namespace bb
