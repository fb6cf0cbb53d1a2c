/*
 * Accumulates frame time and, whenever the sum passes the refresh interval, writes the rounded
 * reciprocal of the smoothed frame time to a label. Read supplies the label reference, and it is
 * checked before each use.
 */
#include "Core/View/UI/Common/FpsItem.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Label.h"

#include <cmath>

namespace bb {

void FpsItem::Start() {
    if (engine::Label* label = fpsText.Get()) {
        label->GetNode().SetActive(true);
    }
}

void FpsItem::Update() {
    const float sd = engine::Time::SmoothDeltaTime();
    timer += engine::Time::DeltaTime();
    if (timer > RefreshInterval) {
        // Nearest integer, ties to the even one.
        const float fps = sd > 0.0f ? std::nearbyint(1.0f / sd) : 0.0f;
        if (engine::Label* label = fpsText.Get()) {
            label->SetText("FPS: " + std::to_string(static_cast<int>(fps)));
        }
        // Set to zero instead of reduced by the interval, so any overshoot is dropped.
        timer = 0.0f;
    }
}

void FpsItem::Read(const engine::TemplateFields& fields) {
    fpsText = fields.ComponentRef<engine::Label>("fpsText");
}

} // namespace bb
