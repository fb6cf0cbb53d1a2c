/*
 * Works out the world-space box an obstacle blocks and keeps the list of live obstacles current.
 * Enabling and disabling change the list and mark the mesh dirty; the next rebuild then reads the
 * corners.
 */
#include "Engine/World/NavObstacle.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Navigation.h"

namespace engine {

void NavObstacle::SetSize(glm::vec3 size) {
    size_ = size;
    hasSize_ = true;
}

void NavObstacle::SetCenter(glm::vec3 center) {
    center_ = center;
    // A center alone also replaces the renderer's bounds, with the size at its current value, 1
    // per axis by default.
    hasSize_ = true;
}

std::array<glm::vec3, 8> NavObstacle::WorldCorners() const {
    glm::vec3 lo = center_ - size_ * 0.5f;
    glm::vec3 hi = center_ + size_ * 0.5f;
    // With neither a given box nor a renderer, the unit box about the node's origin remains.
    if (!hasSize_) {
        if (const MeshRenderer* mesh = GetNode().GetComponent<MeshRenderer>()) {
            lo = PrimitiveMesh(mesh->Mesh()).boundsMin;
            hi = PrimitiveMesh(mesh->Mesh()).boundsMax;
        }
    }
    const glm::mat4 world = GetNode().WorldMatrix();
    std::array<glm::vec3, 8> corners{};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks one axis: 5 is binary 101, giving high x, low y and high z.
        const glm::vec3 local((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        corners[static_cast<std::size_t>(i)] = glm::vec3(world * glm::vec4(local, 1.0f));
    }
    return corners;
}

void NavObstacle::OnEnable() {
    LiveList<NavObstacle>::Add(this);
    Navigation::MarkDirty();
}

void NavObstacle::OnDisable() {
    LiveList<NavObstacle>::Remove(this);
    Navigation::MarkDirty();
}

void NavObstacle::Read(const TemplateFields& fields) {
    if (fields.Has("size") || fields.Has("center")) {
        size_ = fields.Vec3("size", size_);
        center_ = fields.Vec3("center", center_);
        hasSize_ = true;
    }
}

} // namespace engine
