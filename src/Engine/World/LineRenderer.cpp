/*
 * Stores a line's points, widths and colours and hands the points out in world space. Points are
 * kept as given, and WorldPositions applies the node's matrix on each call, so a line in node
 * space follows its node without being updated.
 */
#include "Engine/World/LineRenderer.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"

namespace engine {

void LineRenderer::SetPosition(std::size_t index, glm::vec3 position) {
    if (index < positions_.size()) {
        positions_[index] = position;
    }
}

glm::vec3 LineRenderer::GetPosition(std::size_t index) const {
    return index < positions_.size() ? positions_[index] : glm::vec3(0.0f);
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (worldSpace_) {
        return positions_;
    }
    const glm::mat4 world = GetNode().WorldMatrix();
    std::vector<glm::vec3> out;
    out.reserve(positions_.size());
    for (const glm::vec3& p : positions_) {
        // The w of 1 makes the node's translation apply to the point as well as its rotation and
        // scale.
        out.push_back(glm::vec3(world * glm::vec4(p, 1.0f)));
    }
    return out;
}

const std::vector<LineRenderer*>& LineRenderer::Active() {
    return LiveList<LineRenderer>::All();
}

void LineRenderer::OnEnable() {
    LiveList<LineRenderer>::Add(this);
}

void LineRenderer::OnDisable() {
    LiveList<LineRenderer>::Remove(this);
}

void LineRenderer::Read(const TemplateFields& fields) {
    // The check must come first, because indexing a const json object with a missing key is
    // undefined.
    if (fields.Has("positions")) {
        const nlohmann::json& list = fields.Json()["positions"];
        if (!list.is_array()) {
            fields.Fail("positions", "expected a list of [x, y, z]");
        }
        // Points gather in a local list that replaces the stored one only after the last entry is
        // read, so old and new points never mix.
        std::vector<glm::vec3> positions;
        for (const nlohmann::json& point : list) {
            if (!point.is_array() || point.size() != 3 || !point[0].is_number() || !point[1].is_number() ||
                !point[2].is_number()) {
                fields.Fail("positions", "expected a list of [x, y, z]");
            }
            positions.emplace_back(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
        }
        positions_ = std::move(positions);
    }
    width_ = fields.Float("width", width_);
    // Falls back to the width just read, not to the stored end width: a template giving only a
    // width of 0.5 yields an even band of 0.5. The end colour works alike, so the start values
    // must be read first.
    endWidth_ = fields.Float("endWidth", width_);
    color_ = fields.Vec4("color", color_);
    endColor_ = fields.Vec4("endColor", color_);
    worldSpace_ = fields.Bool("worldSpace", worldSpace_);
}

} // namespace engine
