#pragma once

#include <glm/glm.hpp>

namespace engine {

// The desktop mouse as the touch, for the windowed front end: the left
// button is the finger, and window positions (points, origin top-left)
// become screen pixels (origin bottom-left) of the drawable (Screen). The
// other buttons are ignored. A finger still down when the window loses
// focus is lifted there, so a press never sticks.
class MouseAsTouch {
public:
    static constexpr int kLeftButton = 1; // SDL's numbering

    explicit MouseAsTouch(glm::ivec2 windowSize) { SetWindowSize(windowSize); }
    void SetWindowSize(glm::ivec2 windowSize);

    void OnMotion(int x, int y);
    void OnButton(int button, bool down, int x, int y);
    void OnFocusLost();

    glm::vec2 ToScreen(int x, int y) const;

private:
    glm::vec2 window_{1.0f};
};

} // namespace engine
