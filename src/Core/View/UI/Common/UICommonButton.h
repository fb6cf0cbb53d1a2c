#pragma once

#include "Engine/Anim/Tween.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
class Toggle;
} // namespace engine

namespace bb {

// The press animation of a toolkit button or toggle: a click (or a toggle
// turned on) scales the node to 0.85 in 0.1 s and back to 1 in 0.1 s. A
// press during the animation starts it over from scale 1.
class UICommonButton : public engine::Component {
public:
    static constexpr float kPressedScale = 0.85f;
    static constexpr float kSeconds = 0.1f;

    void Start() override;
    void OnDestroy() override;
    void BtnAnim();
    void PlayClickSound() {}

private:
    void DoAnim();

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Toggle> toggle;
    engine::Tween btnTweener;
    engine::Tween backTweener;
};

} // namespace bb
