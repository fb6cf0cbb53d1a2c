#pragma once

namespace bb {

// How far a bar's shown value moves toward its target in one step: by
// (target - value) x clamp01(6 x the frame time at that moment). Inside a
// fixed step the frame time is the step (1/30 s), so each progress event of a
// battle tick moves a bar a fifth of the way whatever the render rate.
float BarApproach(float value, float target);

// The defence hint of the attack and skill bars: ShowDefBtnTips once the
// value is past 0.8 of the maximum (and not above it), else HideDefBtnTips.
void CheckShowDefTips(int maxValue, int curValue);

} // namespace bb
