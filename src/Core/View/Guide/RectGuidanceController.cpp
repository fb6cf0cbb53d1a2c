/*
 * Places a click-through button over a target and shrinks a rectangular hole in the overlay onto
 * it. SetTarget first sets up the button, then has RefreshMask measure the target and canvas and
 * choose the starting half-extents. Update eases each axis separately towards its target value and
 * passes changes to the material. The button reference comes from Read, which therefore has to run
 * before SetTarget for clicks to be wired.
 */
#include "Core/View/Guide/RectGuidanceController.h"

#include "Core/Share/Common/Mathf.h"
#include "Core/View/UI/UIBase/Common/ClickListener.h"
#include "Engine/Assets/Material.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {
namespace {

// Climbs exactly three parents and gives null if the chain ends sooner or that node has no canvas,
// so inserting a level in the hierarchy breaks the lookup.
engine::Canvas* CanvasThreeUp(const engine::Node& node) {
    const engine::Node* up = &node;
    for (int i = 0; i < 3 && up != nullptr; ++i) {
        up = up->Parent();
    }
    return up != nullptr ? up->GetComponent<engine::Canvas>() : nullptr;
}

} // namespace

void RectGuidanceController::SetTarget(engine::RectTransform* target_, std::function<void()> onClick_) {
    target = target_;
    InitOnClick(target_, std::move(onClick_));
    RefreshMask();
}

void RectGuidanceController::InitOnClick(engine::RectTransform* target_, std::function<void()> onClick_) {
    onClick = std::move(onClick_);
    engine::RectTransform* button = btn.Get();
    // Without a button the callback is merely stored, and SetTarget still refreshes the mask.
    if (button == nullptr) {
        return;
    }
    if (target_ != nullptr) {
        button->GetNode().SetPosition(target_->GetNode().Position());
        button->SetSize(target_->Size());
    }
    // The old listener is removed first so that a reused overlay does not also run the previous
    // target's callback.
    ClickListener::RemoveListener(&button->GetNode());
    if (ClickListener* listener = ClickListener::Get(&button->GetNode(), false, true, 0.1f)) {
        // The lambda holds its own copy of the callback, so later changes to the member do not
        // affect a listener already attached.
        listener->AddClickListener([callback = onClick] {
            if (callback) {
                callback();
            }
        });
    }
}

glm::vec2 RectGuidanceController::WorldToCanvasPos(const engine::Canvas& canvas_, glm::vec3 world) {
    // A point that cannot be projected falls back to the canvas origin.
    return canvas_.WorldToCanvasPoint(world).value_or(glm::vec2(0.0f));
}

engine::Material* RectGuidanceController::OverlayMaterial() {
    engine::Image* image = GetNode().GetComponent<engine::Image>();
    return image != nullptr ? &image->GetMaterial() : nullptr;
}

void RectGuidanceController::RefreshMask() {
    canvas = CanvasThreeUp(GetNode());
    const engine::Canvas* c = canvas.Get();
    const engine::RectTransform* t = target.Get();
    if (c == nullptr || t == nullptr) {
        return;
    }
    const std::array<glm::vec3, 4> world = t->WorldCorners();
    for (std::size_t i = 0; i < world.size(); ++i) {
        const glm::vec2 p = WorldToCanvasPos(*c, world[i]);
        _corners[i] = glm::vec3(p, 0.0f);
    }
    // Half-extents, because the hole is measured from its centre: a target 200 wide and 80 high
    // gives 100 and 40. Corners 0 and 3 span the width, corners 0 and 1 the height.
    _targetOffsetX = glm::distance(_corners[0], _corners[3]) * 0.5f;
    _targetOffsetY = glm::distance(_corners[0], _corners[1]) * 0.5f;
    const glm::vec3 middle((world[0].x + world[3].x) * 0.5f, (world[0].y + world[1].y) * 0.5f, world[0].z);
    const glm::vec2 centre = WorldToCanvasPos(*c, middle);
    _center = glm::vec4(centre, 0.0f, 0.0f);
    engine::Material* material = OverlayMaterial();
    if (material != nullptr) {
        material->SetVector("_Center", _center);
    }
    const std::array<glm::vec3, 4> screen = c->Rect().WorldCorners();
    // Even corners feed the X extent and odd ones the Y extent. Each pair is a diagonal, so both
    // axes take account of opposite sides of the canvas. For a centred target on an 800 by 600
    // canvas both start at 500, beyond the 400 and 300 needed to reach the edges.
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const float d = glm::distance(WorldToCanvasPos(*c, screen[i]), centre);
        if (i % 2 == 0) {
            _currentOffsetX = std::max(_currentOffsetX, d);
        } else {
            _currentOffsetY = std::max(_currentOffsetY, d);
        }
    }
    if (material != nullptr) {
        material->SetFloat("_SliderX", _currentOffsetX);
        material->SetFloat("_SliderY", _currentOffsetY);
    }
}

void RectGuidanceController::Update() {
    engine::Material* material = OverlayMaterial();
    const float dt = engine::Time::DeltaTime();
    const float x =
        Mathf::SmoothDamp(_currentOffsetX, _targetOffsetX, _shrinkVelocityX, _shrinkTime, Mathf::Infinity, dt);
    // Once a step is negligible the value and the material are left alone. The two axes are tested
    // separately because one can settle before the other.
    if (!Mathf::Approximately(_currentOffsetX, x)) {
        _currentOffsetX = x;
        if (material != nullptr) {
            material->SetFloat("_SliderX", _currentOffsetX);
        }
    }
    const float y =
        Mathf::SmoothDamp(_currentOffsetY, _targetOffsetY, _shrinkVelocityY, _shrinkTime, Mathf::Infinity, dt);
    if (!Mathf::Approximately(_currentOffsetY, y)) {
        _currentOffsetY = y;
        if (material != nullptr) {
            material->SetFloat("_SliderY", _currentOffsetY);
        }
    }
}

void RectGuidanceController::Read(const engine::TemplateFields& fields) {
    // Passing the current value as the fallback keeps the default when the template has no such
    // field.
    _shrinkTime = fields.Float("shrinkTime", _shrinkTime);
    btn = fields.ComponentRef<engine::RectTransform>("btn");
}

} // namespace bb
