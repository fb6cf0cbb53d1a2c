/*
 * Feeds the attack bar: Init sets the range, then each progress value first updates the hint and
 * then moves the slider.
 */
#include "Core/View/Battle/Slider/AttackSlider.h"

#include "Core/View/Battle/Slider/BarApproach.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"

namespace bb {

void AttackSlider::Init(int max) {
    maxValue = max;
    curValue = 0;
    if (engine::Slider* slider = attackSlider.Get()) {
        slider->SetValue(0.0f);
        slider->SetMaxValue(static_cast<float>(max));
    }
}

void AttackSlider::ChangeAttackValue(int value) {
    curValue = value;
    // Runs before the slider is looked up, so the hint works even without one.
    CheckShowDefTips(maxValue, curValue);
    if (engine::Slider* slider = attackSlider.Get()) {
        const float target = static_cast<float>(curValue);
        // With a frame time of 1/30 s, a bar at 100 moves to 120 for a target of 200.
        slider->SetValue(slider->Value() < target ? BarApproach(slider->Value(), target) : 0.0f);
    }
}

void AttackSlider::Read(const engine::TemplateFields& fields) {
    attackSlider = fields.ComponentRef<engine::Slider>("attackSlider");
}

} // namespace bb
