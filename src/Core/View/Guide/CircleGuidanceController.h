#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {
class Canvas;
class Material;
class RectTransform;
} // namespace engine

namespace bb {

// The round variant of the guide overlay: a circular hole (material
// properties "_Center" and "_Slider") that shrinks onto the target. The
// canvas is the one on the node tagged "UICanvas".
//
// Template field: "shrinkTime" (0.5 s unless set).
class CircleGuidanceController : public engine::Component {
public:
    void SetTarget(engine::RectTransform* target);
    void RefreshMask();
    void Update() override;
    void Read(const engine::TemplateFields& fields) override;

    static glm::vec2 WorldToCanvasPos(const engine::Canvas& canvas, glm::vec3 world);

    float CurrentRadius() const { return _currentRadius; }
    float Radius() const { return _radius; }

private:
    engine::Material* OverlayMaterial();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> target;
    std::array<glm::vec3, 4> _corners{};
    glm::vec4 _center{0.0f};
    float _radius = 0.0f;
    float _currentRadius = 0.0f;
    float _shrinkTime = 0.5f;
    float _shrinkVelocity = 0.0f;
};

} // namespace bb
