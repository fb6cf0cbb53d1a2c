#pragma once

#include "Engine/Core/Component.h"

namespace bb {

// Ends a pooled effect copy by itself: `delay` seconds of frame time after
// the copy was shown, it goes back to the template pool under its own name
// (which is its template's key: the pool keeps the name, and the views name
// effect copies after their key). Every showing starts the wait afresh.
//
// Template field: "delay" (seconds, 1 by default).
class AutoReturnToPool : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    // Back to the pool now, without waiting for the delay.
    void ReturnNow();
    void Read(const engine::TemplateFields& fields) override;

    float delay = 1.0f;
    float elapsed = 0.0f;
};

} // namespace bb
