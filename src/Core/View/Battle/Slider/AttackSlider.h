#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Slider;
}

namespace bb {

// A boss's attack bar: fills while an attack winds up toward its damage
// point and drives the defence hint. Also a screen bar of the battle display.
//
// Template field: "attackSlider" (path of the slider's node).
class AttackSlider : public engine::Component {
public:
    void Init(int max);
    // A new progress of the current attack (ms since it began): the hint is
    // checked, and the bar approaches the value, or drops to 0 once the value
    // is no longer ahead of it (a new attack began, or it is reached).
    void ChangeAttackValue(int value);

    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Slider> attackSlider;
    int maxValue = 0;
    int curValue = 0;
};

} // namespace bb
