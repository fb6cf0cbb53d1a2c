#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Node;
class RectTransform;
} // namespace engine

namespace bb {

// The floating joystick of the skill-boss phase. A touch that begins on the
// move area (MoveButtonManger) puts the joystick where the finger is; while
// the finger stays down the hero is sent the finger's raw offset from that
// point every frame (in canvas world units, neither normalised nor clamped),
// and the knob follows the finger within 0.5 units; lifting the finger parks
// the joystick far outside the canvas. Without a touch the hero is sent zero.
//
// Template field: "dragUI" (the knob).
class MoveComponent : public engine::Component {
public:
    static constexpr float kKnobRadius = 0.5f;
    static constexpr glm::vec3 kParkPosition{20000.0f, 0.0f, 0.0f};

    void Init();
    void ShowJoystick(bool isShow, glm::vec3 position);
    void Release() {}
    void Update() override { WendleMove(); }
    void WendleMove();
    void Read(const engine::TemplateFields& fields) override;

    // The world point of `rt`'s plane under a screen point, as the UI camera
    // sees it (the canvas plane for the canvas itself).
    static glm::vec3 ScreenPointToUIPoint(const engine::RectTransform& rt, glm::vec2 screenPoint);

    glm::vec3 NowMovement() const { return nowMovement; }
    bool IsDrag() const { return isDrag; }
    glm::vec3 StartPos() const { return startPos; }
    engine::Node* DragUI() const { return dragUI.Get(); }
    void SetDragUI(engine::Node* knob) { dragUI = knob; }

private:
    // The canvas point under the pointer now.
    glm::vec3 PointerOnCanvas() const;

    engine::Ref<engine::Node> dragUI;
    glm::vec3 startPos{0.0f};
    bool isDrag = false;
    glm::vec3 nowMovement{0.0f};
};

} // namespace bb
