/*
 * Turns a slider's number into the width of a fill rectangle. Every setter for the value, a limit
 * or rounding goes through SetValue, which clamps first and then moves the fill, so the number and
 * the picture change together.
 */
#include "Engine/Ui/Slider.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float value) const {
    // This test must come before std::clamp, which is undefined when the low bound exceeds the
    // high one and would let NaN through.
    if (std::isnan(value) || maxValue_ <= minValue_) {
        return minValue_;
    }
    const float v = std::clamp(value, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    value_ = Clamped(value);
    UpdateFill();
}

void Slider::SetMinValue(float minValue) {
    minValue_ = minValue;
    SetValue(value_);
}

void Slider::SetMaxValue(float maxValue) {
    maxValue_ = maxValue;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::NormalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    if (RectTransform* fill = fillRect_.Get()) {
        // Only the right anchor moves: value 50 in a range of 0 to 200 puts it at 0.25.
        fill->SetAnchors(glm::vec2(0.0f), glm::vec2(NormalizedValue(), 1.0f));
    }
}

void Slider::Read(const TemplateFields& fields) {
    minValue_ = fields.Float("minValue", minValue_);
    maxValue_ = fields.Float("maxValue", maxValue_);
    wholeNumbers_ = fields.Bool("wholeNumbers", wholeNumbers_);
    fillRect_ = fields.ComponentRef<RectTransform>("fillRect");
    // The value goes last, so it is clamped against the limits just read and moves the fill just
    // bound.
    SetValue(fields.Float("value", value_));
}

} // namespace engine
