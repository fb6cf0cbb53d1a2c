/*
 * Computes a circle around the target in canvas space and shrinks the overlay's hole down to it
 * frame by frame. SetTarget stores the target and RefreshMask derives the centre, the final radius
 * and a starting radius. Update then moves the current radius towards the final one and writes it
 * to the image's material.
 */
#include "Core/View/Guide/CircleGuidanceController.h"

#include "Core/Share/Common/Mathf.h"
#include "Core/View/Guide/RectGuidanceController.h"
#include "Engine/Assets/Material.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

void CircleGuidanceController::SetTarget(engine::RectTransform* target_) {
    target = target_;
    RefreshMask();
}

glm::vec2 CircleGuidanceController::WorldToCanvasPos(const engine::Canvas& canvas_, glm::vec3 world) {
    return RectGuidanceController::WorldToCanvasPos(canvas_, world);
}

engine::Material* CircleGuidanceController::OverlayMaterial() {
    engine::Image* image = GetNode().GetComponent<engine::Image>();
    return image != nullptr ? &image->GetMaterial() : nullptr;
}

void CircleGuidanceController::RefreshMask() {
    engine::Node* tagged = engine::SceneManager::FindWithTag("UICanvas");
    canvas = tagged != nullptr ? tagged->GetComponent<engine::Canvas>() : nullptr;
    const engine::Canvas* c = canvas.Get();
    const engine::RectTransform* t = target.Get();
    // Without a canvas or a target the previous centre and radii stay in force.
    if (c == nullptr || t == nullptr) {
        return;
    }
    const std::array<glm::vec3, 4> world = t->WorldCorners();
    for (std::size_t i = 0; i < world.size(); ++i) {
        _corners[i] = glm::vec3(WorldToCanvasPos(*c, world[i]), 0.0f);
    }
    // Corners 0 and 2 are opposite, so half their distance makes the circle enclose the whole
    // target: a 60 by 80 target has a diagonal of 100 and gets radius 50.
    _radius = glm::distance(_corners[0], _corners[2]) * 0.5f;
    const glm::vec3 middle((world[0].x + world[3].x) * 0.5f, (world[0].y + world[1].y) * 0.5f, world[0].z);
    const glm::vec2 centre = WorldToCanvasPos(*c, middle);
    _center = glm::vec4(centre, 0.0f, 0.0f);
    engine::Material* material = OverlayMaterial();
    if (material != nullptr) {
        material->SetVector("_Center", _center);
    }
    // The hole starts at the farthest canvas corner, so it first uncovers the full canvas. With an
    // 800 by 600 canvas and a centred target that is 500. Taking the maximum with the current
    // radius means a refresh never makes the hole smaller.
    for (const glm::vec3& corner : c->Rect().WorldCorners()) {
        _currentRadius = std::max(_currentRadius, glm::distance(WorldToCanvasPos(*c, corner), centre));
    }
    if (material != nullptr) {
        material->SetFloat("_Slider", _currentRadius);
    }
}

void CircleGuidanceController::Update() {
    // The velocity member carries the speed from one frame to the next, so it must outlive the
    // call.
    const float value = Mathf::SmoothDamp(_currentRadius, _radius, _shrinkVelocity, _shrinkTime, Mathf::Infinity,
                                          engine::Time::DeltaTime());
    if (!Mathf::Approximately(_currentRadius, value)) {
        _currentRadius = value;
        if (engine::Material* material = OverlayMaterial()) {
            material->SetFloat("_Slider", _currentRadius);
        }
    }
}

void CircleGuidanceController::Read(const engine::TemplateFields& fields) {
    _shrinkTime = fields.Float("shrinkTime", _shrinkTime);
}

} // namespace bb
