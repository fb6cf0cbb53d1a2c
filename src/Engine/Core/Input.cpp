/*
 * Turns successive pointer samples into a held state plus press and release edges. BeginFrame has
 * to run before a frame's first SetPointer, or old edges remain.
 */
#include "Engine/Core/Input.h"

namespace engine {
namespace {

struct PointerState {
    glm::vec2 position{0.0f};
    bool held = false;
    bool pressed = false;
    bool released = false;
};

PointerState& State() {
    static PointerState state;
    return state;
}

} // namespace

glm::vec2 Input::PointerPosition() {
    return State().position;
}
bool Input::PointerHeld() {
    return State().held;
}
bool Input::PointerPressedThisFrame() {
    return State().pressed;
}
bool Input::PointerReleasedThisFrame() {
    return State().released;
}

void Input::SetPointer(glm::vec2 position, bool held) {
    PointerState& s = State();
    s.position = position;
    // Edges accumulate between BeginFrame calls: a press and release fed within one frame leave
    // both flags set and held false.
    if (held && !s.held) {
        s.pressed = true;
    }
    if (!held && s.held) {
        s.released = true;
    }
    s.held = held;
}

void Input::BeginFrame() {
    State().pressed = false;
    State().released = false;
}

void Input::ResetForTest() {
    State() = PointerState{};
}

} // namespace engine
