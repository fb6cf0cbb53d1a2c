#pragma once

#include "Engine/Core/Ref.h"

#include <glm/glm.hpp>

namespace engine {

class Node;

// What a pointer handler is told. Positions are screen pixels (origin
// bottom-left).
struct PointerEvent {
    glm::vec2 position{0.0f};
    // Movement since the previous frame.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    // The raycast target under the pointer now (null over nothing).
    Ref<Node> hit;
    // The node whose handler took the press.
    Ref<Node> pressed;
    bool dragging = false;
};

} // namespace engine
