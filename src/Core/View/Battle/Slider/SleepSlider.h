#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class CanvasGroup;
class Slider;
} // namespace engine

namespace bb {

// A rest bar (a skill boss's sleep between its casts): shown by its canvas
// group only while it fills. No hint.
//
// Template fields: "sleepSlider" (path of the slider's node),
// "sleepCanvasGroup" (path of the node with the bar's canvas group).
class SleepSlider : public engine::Component {
public:
    void Init(int max);
    void ChangeSleepValue(int value);

    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Slider> sleepSlider;
    engine::Ref<engine::CanvasGroup> sleepCanvasGroup;
    int maxValue = 0;
    int curValue = 0;
};

} // namespace bb
