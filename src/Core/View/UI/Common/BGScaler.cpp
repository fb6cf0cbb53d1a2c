/*
 * Works out the covering size from the proportions of canvas and picture and writes it to the
 * node's RectTransform, on Start or when called, not on later canvas changes.
 */
#include "Core/View/UI/Common/BGScaler.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

#include <cmath>

namespace bb {

glm::vec2 BGScaler::CoverSize(glm::vec2 canvas, glm::vec2 texture) {
    // Keeps zero sizes out of the divisions below.
    if (canvas.y <= 0.0f || texture.x <= 0.0f || texture.y <= 0.0f) {
        return canvas;
    }
    // On a canvas narrower than the picture, height sets the scale and width overhangs: 1080 x
    // 1920 with a 1535 x 2048 picture gives 1440 x 1920, the width rounded up from 1439.06.
    if (canvas.x / canvas.y < texture.x / texture.y) {
        const float height = std::ceil(canvas.y);
        return {std::ceil(texture.x * (height / texture.y)), height};
    }
    const float width = std::ceil(canvas.x);
    return {width, std::ceil(texture.y * (width / texture.x))};
}

void BGScaler::Scaler() {
    const engine::Node* parent = GetNode().Parent();
    const engine::Canvas* canvas = parent != nullptr ? engine::Canvas::Of(*parent) : engine::Canvas::Of(GetNode());
    engine::RectTransform* rect = GetNode().GetComponent<engine::RectTransform>();
    if (canvas == nullptr || rect == nullptr) {
        return;
    }
    rect->SetSize(CoverSize(canvas->Rect().Size(), textureOriginSize));
}

void BGScaler::Read(const engine::TemplateFields& fields) {
    textureOriginSize = fields.Vec2("textureOriginSize", textureOriginSize);
}

} // namespace bb
