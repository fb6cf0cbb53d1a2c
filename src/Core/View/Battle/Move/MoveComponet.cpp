/*
 * Turns pointer drags into movement commands and draws the on-screen joystick. A press on the move
 * button fixes startPos; while isDrag holds, each frame sends the pointer's offset from there and
 * places the knob, and otherwise a zero movement is sent. WendleMove has to run once per frame,
 * since it relies on the input's "this frame" queries.
 */
#include "Core/View/Battle/Move/MoveComponet.h"

#include "Core/Logic/Battle/Inputs/InputCommandSystem.h"
#include "Core/View/UI/BattleView/MoveButtonManger.h"
#include "Core/View/UI/UIBase/Base/ViewMgr.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

void MoveComponent::Init() {
    ShowJoystick(false, kParkPosition);
    isDrag = false;
}

// Showing and hiding are done by position alone: the node stays active and is hidden by moving it
// to kParkPosition.
void MoveComponent::ShowJoystick(bool isShow, glm::vec3 position) {
    GetNode().SetPosition(position);
    if (engine::Node* knob = dragUI.Get()) {
        knob->SetPosition(position);
    }
    isDrag = isShow;
}

glm::vec3 MoveComponent::ScreenPointToUIPoint(const engine::RectTransform& rt, glm::vec2 screenPoint) {
    const engine::Canvas* canvas = engine::Canvas::Of(rt.GetNode());
    if (canvas == nullptr) {
        return rt.GetNode().Position();
    }
    // A point that can't be mapped gives the rectangle's own position.
    return canvas->ScreenToWorldPoint(screenPoint, rt).value_or(rt.GetNode().Position());
}

glm::vec3 MoveComponent::PointerOnCanvas() const {
    const engine::Canvas* canvas = ViewMgr::Instance().UiCanvas();
    if (canvas == nullptr) {
        // Without a canvas the pointer counts as resting at the start, which makes the offset
        // zero.
        return startPos;
    }
    return ScreenPointToUIPoint(canvas->Rect(), engine::Input::PointerPosition());
}

void MoveComponent::WendleMove() {
    const MoveButtonManger* moveButton = MoveButtonManger::Instance();
    // Both are needed: a pointer pressed elsewhere and then slid onto the button starts no drag.
    if (moveButton != nullptr && moveButton->MoveButtonBeClick() && engine::Input::PointerPressedThisFrame()) {
        startPos = PointerOnCanvas();
        ShowJoystick(true, startPos);
    }
    if (isDrag) {
        const glm::vec3 p = PointerOnCanvas();
        // The screen's vertical offset becomes z, the ground plane's second axis.
        nowMovement = glm::vec3(p.x - startPos.x, 0.0f, p.y - startPos.y);
        // The raw offset is sent, not limited to the knob's radius: from (100, 100) to (130, 140)
        // it is (30, 40). In the frame of the press it is zero.
        InputCommandSystem::Move(Vector2(p.x - startPos.x, p.y - startPos.y));
        if (engine::Node* knob = dragUI.Get()) {
            knob->SetPosition(p);
            const glm::vec3 offset = p - startPos;
            const float length = glm::length(offset);
            if (length > kKnobRadius) {
                // A length of at most 1e-5 counts as the zero vector.
                const glm::vec3 direction = length > 1e-5f ? offset / length : glm::vec3(0.0f);
                // The knob stays on the circle in the pointer's direction: an offset of (30, 40)
                // has length 50 and direction (0.6, 0.8), which is scaled to the radius.
                knob->SetPosition(startPos + direction * kKnobRadius);
            }
        }
    } else {
        // Sent in every frame without a drag, so that the last direction doesn't stay in force.
        InputCommandSystem::Move(Vector2(0.0f, 0.0f));
    }
    // Checked last: the frame of the release still sends its offset, and the zero follows in the
    // next one.
    if (engine::Input::PointerReleasedThisFrame()) {
        ShowJoystick(false, kParkPosition);
    }
}

void MoveComponent::Read(const engine::TemplateFields& fields) {
    dragUI = fields.NodeRef("dragUI");
}

} // namespace bb
