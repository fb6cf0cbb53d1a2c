#pragma once

#include "Engine/Core/Component.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {

// A box that agents walk around: its footprint is cut out of the navigation
// mesh (with room for an agent's radius around it) when the mesh is built.
// Obstacles are static: moving one takes effect at the next rebuild.
//
// The box is the node's mesh renderer's shape bounds, or "size" (about
// "center", in the node's space) when given.
class NavObstacle final : public Component {
public:
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);

    // The box's eight corners in world space.
    std::array<glm::vec3, 8> WorldCorners() const;

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    bool hasSize_ = false;
    glm::vec3 size_{1.0f};
    glm::vec3 center_{0.0f};
};

} // namespace engine
