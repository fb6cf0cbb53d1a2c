#pragma once

#include "Engine/Core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

// A view into the world from its node's pose: it looks along the node's
// forward (+z), with the node's right (+x) to the right of the picture and
// its up (+y) upward. Perspective (vertical field of view in degrees) or
// orthographic (half the visible height in world units).
//
// The main camera is the first live camera whose node is tagged
// "MainCamera"; the renderer draws the world through it, and the hero's
// controller steers relative to its heading.
//
// Template fields: "projection" ("Perspective", "Orthographic"),
// "fieldOfView", "near", "far", "orthographicSize", "clear" ("Sky",
// "Color"), "backgroundColor".
class Camera final : public Component {
public:
    enum class Projection { Perspective, Orthographic };
    enum class Clear { Sky, Color };
    static constexpr const char* kMainTag = "MainCamera";

    Projection GetProjection() const { return projection_; }
    void SetProjection(Projection projection) { projection_ = projection; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float Near() const { return near_; }
    float Far() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    Clear GetClear() const { return clear_; }
    void SetClear(Clear clear) { clear_ = clear; }
    glm::vec4 BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(glm::vec4 color) { backgroundColor_ = color; }

    // World to eye space (OpenGL's: the eye looks along -z).
    glm::mat4 ViewMatrix() const;
    // Eye to clip space for a picture of that width / height.
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Where a world point shows on a screen of `screen` pixels (origin
    // bottom-left); z is its distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screen) const;

    static Camera* Main();
    static const std::vector<Camera*>& Live();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    Projection projection_ = Projection::Perspective;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float orthographicSize_ = 5.0f;
    Clear clear_ = Clear::Sky;
    glm::vec4 backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
};

} // namespace engine
