#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/RectTransform.h"

namespace engine {

// A value between a minimum (0 by default) and a maximum, shown by a fill
// rectangle whose anchors span from the left edge to the value's fraction.
//
// Clamping rule: the value is clamped into [min, max] when it is set, and
// clamped again whenever the minimum or the maximum changes; a value cut off
// by a low maximum is not remembered when the maximum later rises. So set
// the maximum before the value (a bar that takes a new maximum of 500 while
// its old maximum was 100 and is then given 500 shows 500 only in that
// order). A maximum below the minimum leaves only the minimum; NaN counts
// as the minimum. With whole numbers the value is rounded to the nearest.
//
// Template fields: "minValue", "maxValue", "wholeNumbers", "value" (applied
// in this order), "fillRect" (path of the fill's node).
class Slider final : public Component {
public:
    float Value() const { return value_; }
    void SetValue(float value);
    float MinValue() const { return minValue_; }
    void SetMinValue(float minValue);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float maxValue);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // (value - min) / (max - min); 0 when the range is empty.
    float NormalizedValue() const;

    RectTransform* FillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* fill);

    void Read(const TemplateFields& fields) override;

private:
    float Clamped(float value) const;
    void UpdateFill();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_;
};

} // namespace engine
