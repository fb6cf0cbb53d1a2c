#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// Something the canvas pass draws in its node's rectangle: an image or a
// label. The colour's alpha is multiplied by the canvas groups above; a
// graphic that is a raycast target stops the pointer (the event then goes
// to the nearest listener at or above its node). Drawn and hit only while
// active and enabled.
class Graphic : public Component {
public:
    enum class Kind { Image, Label };

    virtual Kind GetKind() const = 0;

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // The rectangle it fills; null when its node has none.
    RectTransform* Rect() const;

    // "color" (4 numbers, 0..1) and "raycastTarget".
    void Read(const TemplateFields& fields) override;

private:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
};

} // namespace engine
