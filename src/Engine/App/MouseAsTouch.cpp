/*
 * Converts mouse events in window points to pointer input in screen pixels.
 */
#include "Engine/App/MouseAsTouch.h"

#include "Engine/Core/Input.h"
#include "Engine/Ui/Screen.h"

#include <algorithm>

namespace engine {

void MouseAsTouch::SetWindowSize(glm::ivec2 windowSize) {
    // At least 1 each way, because ToScreen divides by it.
    window_ = glm::vec2(static_cast<float>(std::max(1, windowSize.x)), static_cast<float>(std::max(1, windowSize.y)));
}

glm::vec2 MouseAsTouch::ToScreen(int x, int y) const {
    const glm::vec2 scale = Screen::Size() / window_;
    // Scales and flips y: in an 800x600 window on a 1600x1200 screen, (100, 50) becomes (200,
    // 1100).
    return {static_cast<float>(x) * scale.x, (window_.y - static_cast<float>(y)) * scale.y};
}

void MouseAsTouch::OnMotion(int x, int y) {
    Input::SetPointer(ToScreen(x, y), Input::PointerHeld());
}

void MouseAsTouch::OnButton(int button, bool down, int x, int y) {
    if (button == kLeftButton) {
        Input::SetPointer(ToScreen(x, y), down);
    }
}

void MouseAsTouch::OnFocusLost() {
    if (Input::PointerHeld()) {
        // Released at the last known position, as losing focus brings no coordinates.
        Input::SetPointer(Input::PointerPosition(), false);
    }
}

} // namespace engine
