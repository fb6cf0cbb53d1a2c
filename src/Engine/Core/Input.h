#pragma once

#include <glm/glm.hpp>

namespace engine {

// Pointer state: position in screen pixels (origin bottom-left) and the
// primary button. Front ends write it in the poll phase; readers see the
// state of the current frame, with the press and release edges of the frame.
class Input {
public:
    static glm::vec2 PointerPosition();
    static bool PointerHeld();
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();

    // Front ends: the state at this frame.
    static void SetPointer(glm::vec2 position, bool held);
    // Clears the edges; called by front ends before feeding a new frame.
    static void BeginFrame();

    static void ResetForTest();
};

} // namespace engine
