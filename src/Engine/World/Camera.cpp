/*
 * Turns a node's pose and the lens settings into view and projection matrices, and projects world
 * points to pixels with them. The node is read afresh on every call, so no matrix has to be
 * invalidated when it moves. Enabling and disabling maintain the live list, which Main searches
 * for the tagged camera.
 */
#include "Engine/World/Camera.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/LiveList.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/FieldChoice.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Near is kept above zero, which a perspective projection needs, and far is then placed beyond
    // the corrected near: planes of 0 and 0 become 0.0001 and 0.0011.
    near_ = std::max(nearPlane, 1e-4f);
    far_ = std::max(farPlane, near_ + 1e-3f);
}

glm::mat4 Camera::ViewMatrix() const {
    const Node& node = GetNode();
    const glm::mat3 rotation = glm::mat3_cast(node.Rotation());
    const glm::vec3 right = rotation[0];
    const glm::vec3 up = rotation[1];
    const glm::vec3 forward = rotation[2];
    const glm::vec3 eye = node.Position();
    // Rows: right -> +x, up -> +y, forward -> -z.
    glm::mat4 view(1.0f);
    // glm indexes the column first, so view[i][0] walks along the top row. Negating forward makes
    // the matrix a mirror (determinant -1), which reverses the winding of triangles.
    for (int i = 0; i < 3; ++i) {
        view[i][0] = right[i];
        view[i][1] = up[i];
        view[i][2] = -forward[i];
    }
    // The translation is the eye's position along each axis, negated; forward is already negated,
    // so its sign is plus. An unrotated camera at z = -10 gets -10 here, which puts the world
    // origin 10 units ahead.
    view[3][0] = -glm::dot(right, eye);
    view[3][1] = -glm::dot(up, eye);
    view[3][2] = glm::dot(forward, eye);
    return view;
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float safeAspect = aspect > 0.0f ? aspect : 1.0f;
    if (projection_ == Projection::Orthographic) {
        const float h = orthographicSize_;
        const float w = h * safeAspect;
        return glm::ortho(-w, w, -h, h, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), safeAspect, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screen) const {
    const glm::vec4 clip =
        ProjectionMatrix(screen.x / std::max(screen.y, 1.0f)) * ViewMatrix() * glm::vec4(world, 1.0f);
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const float depth = glm::dot(world - GetNode().Position(), GetNode().Forward());
    // Maps -1..1 to pixels: an x of 0.5 on a screen 1920 wide gives 0.75 * 1920 = 1440.
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, depth};
}

Camera* Camera::Main() {
    for (Camera* camera : LiveList<Camera>::All()) {
        if (camera->GetNode().Tag() == kMainTag) {
            return camera;
        }
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::Live() {
    return LiveList<Camera>::All();
}

void Camera::OnEnable() {
    LiveList<Camera>::Add(this);
}
void Camera::OnDisable() {
    LiveList<Camera>::Remove(this);
}

void Camera::Read(const TemplateFields& fields) {
    static constexpr std::pair<std::string_view, Projection> kProjections[] = {
        {"Perspective", Projection::Perspective}, {"Orthographic", Projection::Orthographic}};
    static constexpr std::pair<std::string_view, Clear> kClears[] = {{"Sky", Clear::Sky}, {"Color", Clear::Color}};
    projection_ = ReadChoice(fields, "projection", kProjections, projection_);
    fieldOfView_ = fields.Float("fieldOfView", fieldOfView_);
    SetClipPlanes(fields.Float("near", near_), fields.Float("far", far_));
    orthographicSize_ = fields.Float("orthographicSize", orthographicSize_);
    clear_ = ReadChoice(fields, "clear", kClears, clear_);
    backgroundColor_ = fields.Vec4("backgroundColor", backgroundColor_);
}

} // namespace engine
