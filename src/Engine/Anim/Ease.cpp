/*
 * Maps each easing name and enumerator to a plain function over the fractions 0 to 1. Both lookups
 * share one table: Evaluate indexes it by enumerator, while EaseFromName searches it by name.
 */
#include "Engine/Anim/Ease.h"

#include <tweeny/easing.h>
#include <utility>

namespace engine {
namespace {

using Curve = float (*)(float);

// The argument serves only to deduce the easing's type. The lambda captures nothing, so it
// converts to a function pointer that the table can hold. Running from 0 to 1 makes the result a
// fraction that callers can scale to their own range.
template <class Easing>
constexpr Curve CurveOf(const Easing&) {
    return [](float t) { return Easing::template run<float>(t, 0.0f, 1.0f); };
}

using E = tweeny::easing;

// One row of the table, tying the template name to its enumerator and curve.
struct Entry {
    std::string_view name;
    Ease ease;
    Curve curve;
};

// In the order of the enumeration.
const Entry kCurves[] = {
    {"Linear", Ease::Linear, CurveOf(E::linear)},
    {"InSine", Ease::InSine, CurveOf(E::sinusoidalIn)},
    {"OutSine", Ease::OutSine, CurveOf(E::sinusoidalOut)},
    {"InOutSine", Ease::InOutSine, CurveOf(E::sinusoidalInOut)},
    {"InQuad", Ease::InQuad, CurveOf(E::quadraticIn)},
    {"OutQuad", Ease::OutQuad, CurveOf(E::quadraticOut)},
    {"InOutQuad", Ease::InOutQuad, CurveOf(E::quadraticInOut)},
    {"InCubic", Ease::InCubic, CurveOf(E::cubicIn)},
    {"OutCubic", Ease::OutCubic, CurveOf(E::cubicOut)},
    {"InOutCubic", Ease::InOutCubic, CurveOf(E::cubicInOut)},
    {"InQuart", Ease::InQuart, CurveOf(E::quarticIn)},
    {"OutQuart", Ease::OutQuart, CurveOf(E::quarticOut)},
    {"InOutQuart", Ease::InOutQuart, CurveOf(E::quarticInOut)},
    {"InQuint", Ease::InQuint, CurveOf(E::quinticIn)},
    {"OutQuint", Ease::OutQuint, CurveOf(E::quinticOut)},
    {"InOutQuint", Ease::InOutQuint, CurveOf(E::quinticInOut)},
    {"InExpo", Ease::InExpo, CurveOf(E::exponentialIn)},
    {"OutExpo", Ease::OutExpo, CurveOf(E::exponentialOut)},
    {"InOutExpo", Ease::InOutExpo, CurveOf(E::exponentialInOut)},
    {"InCirc", Ease::InCirc, CurveOf(E::circularIn)},
    {"OutCirc", Ease::OutCirc, CurveOf(E::circularOut)},
    {"InOutCirc", Ease::InOutCirc, CurveOf(E::circularInOut)},
    {"InBack", Ease::InBack, CurveOf(E::backIn)},
    {"OutBack", Ease::OutBack, CurveOf(E::backOut)},
    {"InOutBack", Ease::InOutBack, CurveOf(E::backInOut)},
    {"InElastic", Ease::InElastic, CurveOf(E::elasticIn)},
    {"OutElastic", Ease::OutElastic, CurveOf(E::elasticOut)},
    {"InOutElastic", Ease::InOutElastic, CurveOf(E::elasticInOut)},
    {"InBounce", Ease::InBounce, CurveOf(E::bounceIn)},
    {"OutBounce", Ease::OutBounce, CurveOf(E::bounceOut)},
    {"InOutBounce", Ease::InOutBounce, CurveOf(E::bounceInOut)},
};

} // namespace

float Evaluate(Ease ease, float t) {
    // Written as a negated test so that NaN also gives 0 instead of reaching a curve.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    // The enumerator's value is the row number. A new curve must go at the same position in both
    // the enumeration and the table, or later ones evaluate the wrong row.
    return kCurves[static_cast<int>(ease)].curve(t);
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The match is exact, including case: "OutQuad" is found, "outquad" gives nullopt.
    for (const Entry& e : kCurves) {
        if (e.name == name) {
            return e.ease;
        }
    }
    return std::nullopt;
}

} // namespace engine
