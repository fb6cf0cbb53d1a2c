#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A band through a list of points, facing the camera, its width and colour
// blending from the first point to the last. The points are in the node's
// space unless it draws in world space.
//
// Template fields: "positions" ([[x, y, z], ...]), "width" (0.1),
// "endWidth", "color", "endColor" (the start values when absent),
// "worldSpace" (false).
class LineRenderer final : public Component {
public:
    std::size_t PositionCount() const { return positions_.size(); }
    // Grows with points at the origin, or drops the last points.
    void SetPositionCount(std::size_t count) { positions_.resize(count, glm::vec3(0.0f)); }
    // An index past the end: nothing (read: the origin).
    void SetPosition(std::size_t index, glm::vec3 position);
    glm::vec3 GetPosition(std::size_t index) const;
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }

    float StartWidth() const { return width_; }
    float EndWidth() const { return endWidth_; }
    void SetWidths(float start, float end) {
        width_ = start;
        endWidth_ = end;
    }
    glm::vec4 StartColor() const { return color_; }
    glm::vec4 EndColor() const { return endColor_; }
    void SetColors(glm::vec4 start, glm::vec4 end) {
        color_ = start;
        endColor_ = end;
    }
    bool WorldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool worldSpace) { worldSpace_ = worldSpace; }
    // The points in world space.
    std::vector<glm::vec3> WorldPositions() const;

    static const std::vector<LineRenderer*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    std::vector<glm::vec3> positions_;
    float width_ = 0.1f;
    float endWidth_ = 0.1f;
    glm::vec4 color_{1.0f};
    glm::vec4 endColor_{1.0f};
    bool worldSpace_ = false;
};

} // namespace engine
