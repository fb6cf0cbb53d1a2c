#pragma once

#include <glm/glm.hpp>

namespace engine {

class Node;

// Turns the primary pointer (Input: the touch, or the desktop mouse's left
// button) into notifications for UI nodes, once a frame in the pointer
// phase.
//
// Routing:
// - The target is the topmost raycast-target graphic under the pointer:
//   camera canvases by sorting order, and within a canvas the last in draw
//   order (later siblings and children above their parents). Subtrees under
//   a canvas group that does not block raycasts are passed through.
// - Each event goes to the nearest node, at or above the target, with an
//   active and enabled component that takes that event; a disabled listener
//   is passed over like a node without one.
// - Press: pointer-down there. The node that took it (or, without a down
//   listener, the nearest click listener) is the pressed node.
// - Release: pointer-up to the pressed node wherever the pointer is (if it
//   still exists and is active), then a click if the nearest click listener
//   under the pointer is the pressed node itself.
// - Drag: the nearest drag listener above the pressed target. Once the
//   pointer has moved at least the drag threshold from the press point,
//   begin-drag and then a drag in every frame the pointer moves; end-drag
//   on release. The click stays possible after a drag.
// A press and a release in the same frame give down, up and click.
class EventSystem {
public:
    static constexpr float kDefaultDragThreshold = 10.0f; // screen pixels

    // One frame's pointer dispatch (the frame loop's pointer phase).
    static void Process();

    // The topmost raycast target under a screen point, or null.
    static Node* Raycast(glm::vec2 screen);

    static float DragThreshold();
    static void SetDragThreshold(float pixels);
    // The pressed node while the pointer is held, else null.
    static Node* PressedNode();
    static bool IsDragging();

    static void ResetForTest();
};

} // namespace engine
