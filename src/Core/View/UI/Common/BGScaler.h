#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace bb {

// Sizes a background picture to cover the nearest canvas above it in both
// directions, overhanging in one, keeping the picture's aspect.
//
// Template field: "textureOriginSize" (the picture's size in pixels,
// 1535 x 2048 unless set).
class BGScaler : public engine::Component {
public:
    void Start() override { Scaler(); }
    // Sizes it now.
    void Init() { Scaler(); }
    void Scaler();
    void Read(const engine::TemplateFields& fields) override;

    // The covering size for a canvas of `canvas` and a picture of `texture`.
    static glm::vec2 CoverSize(glm::vec2 canvas, glm::vec2 texture);

    glm::vec2 textureOriginSize{1535.0f, 2048.0f};
};

} // namespace bb
