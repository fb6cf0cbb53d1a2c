#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle in some node's plane: its lower-left corner and
// its size (y up).
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    float X() const { return min.x; }
    float Y() const { return min.y; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges included.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }

    friend bool operator==(const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; }
};

} // namespace engine
