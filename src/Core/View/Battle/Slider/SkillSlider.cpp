/*
 * Feeds the skill bar from progress values measured against the maximum given to Init, which must
 * come first because the hint compares the two.
 */
#include "Core/View/Battle/Slider/SkillSlider.h"

#include "Core/View/Battle/Slider/BarApproach.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"

namespace bb {

void SkillSlider::Init(int max) {
    maxValue = max;
    curValue = 0;
    if (engine::Slider* slider = skillSlider.Get()) {
        slider->SetValue(0.0f);
        slider->SetMaxValue(static_cast<float>(max));
    }
}

void SkillSlider::ChangeSkillValue(int value) {
    curValue = value;
    CheckShowDefTips(maxValue, curValue);
    if (engine::Slider* slider = skillSlider.Get()) {
        const float target = static_cast<float>(curValue);
        // A bar showing 400 that receives 30 restarts at 0 and does not slide back; it climbs
        // again from the next higher value.
        slider->SetValue(slider->Value() < target ? BarApproach(slider->Value(), target) : 0.0f);
    }
}

void SkillSlider::Read(const engine::TemplateFields& fields) {
    skillSlider = fields.ComponentRef<engine::Slider>("skillSlider");
}

} // namespace bb
