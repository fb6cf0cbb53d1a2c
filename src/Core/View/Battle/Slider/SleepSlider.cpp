/*
 * Feeds the rest bar and ties its visibility to its movement: it starts hidden, appears with a
 * progress value above the shown one and hides again when it drops to 0.
 */
#include "Core/View/Battle/Slider/SleepSlider.h"

#include "Core/Share/Tools/Utils.h"
#include "Core/View/Battle/Slider/BarApproach.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"

namespace bb {

void SleepSlider::Init(int max) {
    maxValue = max;
    curValue = 0;
    if (engine::Slider* slider = sleepSlider.Get()) {
        slider->SetValue(0.0f);
        slider->SetMaxValue(static_cast<float>(max));
    }
    Utils::SetCanvasGroup(sleepCanvasGroup.Get(), false);
}

void SleepSlider::ChangeSleepValue(int value) {
    curValue = value;
    engine::Slider* slider = sleepSlider.Get();
    const float target = static_cast<float>(curValue);
    // Decided before SetValue changes the slider, as both the new value and the visibility depend
    // on the old one. At 0 with a target of 100 the bar fills and shows; without a slider it stays
    // hidden.
    const bool filling = slider != nullptr && slider->Value() < target;
    if (slider != nullptr) {
        slider->SetValue(filling ? BarApproach(slider->Value(), target) : 0.0f);
    }
    Utils::SetCanvasGroup(sleepCanvasGroup.Get(), filling);
}

void SleepSlider::Read(const engine::TemplateFields& fields) {
    sleepSlider = fields.ComponentRef<engine::Slider>("sleepSlider");
    sleepCanvasGroup = fields.ComponentRef<engine::CanvasGroup>("sleepCanvasGroup");
}

} // namespace bb
