#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Easing curves for tweens (Robert Penner's set, as the tweeny library
// gives them). Template names are the enumerator names ("OutQuad").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for a time fraction t: exactly 0 at t <= 0 and exactly
// 1 at t >= 1, so a tween ends on its target whatever the curve; back and
// elastic curves overshoot in between.
float Evaluate(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
