#pragma once

#include "Engine/Ui/Rect.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

// One graphic as the canvas pass draws it: the graphic (an Image or a
// Label, see Graphic::GetKind, for the sprite, fill, material or text), its
// node's world matrix, its rectangle in the node's space, and its colour
// with the canvas groups' alpha applied.
struct UiDrawItem {
    const Graphic* graphic = nullptr;
    glm::mat4 world{1.0f};
    Rect rect;
    glm::vec4 color{1.0f};
};

} // namespace engine
