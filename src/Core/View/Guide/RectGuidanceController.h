#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/RectTransform.h"

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>

namespace engine {
class Canvas;
class Image;
class Material;
} // namespace engine

namespace bb {

// The guide overlay on its image: darkens the screen outside a rectangular
// hole over the target (material properties "_Center", "_SliderX",
// "_SliderY" in canvas units), which starts at least as large as the screen
// and shrinks onto the target with critically damped smoothing. A
// click-through button is laid over the target.
//
// The overlay must be a direct child of its view's root, which sits in a
// layer under the canvas: the canvas is the parent of its parent's parent.
//
// Template fields: "shrinkTime" (the smoothing time), "btn" (path of the
// click-through button's node).
class RectGuidanceController : public engine::Component {
public:
    void SetTarget(engine::RectTransform* target, std::function<void()> onClick);
    void InitOnClick(engine::RectTransform* target, std::function<void()> onClick);
    void RefreshMask();
    void Update() override;
    void Read(const engine::TemplateFields& fields) override;

    // A world point's place in the canvas's local 2D space, projected along
    // world z onto the canvas plane.
    static glm::vec2 WorldToCanvasPos(const engine::Canvas& canvas, glm::vec3 world);

    float CurrentOffsetX() const { return _currentOffsetX; }
    float CurrentOffsetY() const { return _currentOffsetY; }
    float TargetOffsetX() const { return _targetOffsetX; }
    float TargetOffsetY() const { return _targetOffsetY; }
    glm::vec4 Center() const { return _center; }
    engine::RectTransform* Btn() const { return btn.Get(); }
    float ShrinkTime() const { return _shrinkTime; }

private:
    engine::Material* OverlayMaterial();

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> target;
    std::array<glm::vec3, 4> _corners{};
    glm::vec4 _center{0.0f};
    float _targetOffsetX = 0.0f;
    float _targetOffsetY = 0.0f;
    float _currentOffsetX = 0.0f;
    float _currentOffsetY = 0.0f;
    float _shrinkTime = 0.3f;
    std::function<void()> onClick;
    engine::Ref<engine::RectTransform> btn;
    float _shrinkVelocityX = 0.0f;
    float _shrinkVelocityY = 0.0f;
};

} // namespace bb
