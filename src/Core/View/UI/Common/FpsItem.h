#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Label;
}

namespace bb {

// A frame-rate label, "FPS: n" from the smoothed frame time every 0.5 s
// (written on the first frame already).
//
// Template field: "fpsText" (path of the label's node).
class FpsItem : public engine::Component {
public:
    static constexpr float RefreshInterval = 0.5f;

    void Start() override;
    void Update() override;
    void Read(const engine::TemplateFields& fields) override;

private:
    float timer = RefreshInterval;
    engine::Ref<engine::Label> fpsText;
};

} // namespace bb
