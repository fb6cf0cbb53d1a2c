#pragma once

#include "Engine/Core/Component.h"

namespace bb {

// Shrinks the whole interface below it on screens wider than 9:16, in
// proportion; taller screens keep scale 1.
//
// Template field: "limitScale" (kept, not read).
class UIAdapt : public engine::Component {
public:
    static constexpr float kReferenceAspect = 0.5625f;

    void Start() override;
    void Read(const engine::TemplateFields& fields) override;
    // The scale for a screen of that size.
    static float ScaleFor(float width, float height);

    bool limitScale = false;
};

} // namespace bb
