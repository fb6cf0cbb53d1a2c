/*
 * Follows one pointer from press to release and sends the matching callbacks to UI nodes. Process
 * feeds a single shared PointerState through Press, Move and Release in that order, so a press and
 * a release in one frame both take effect. Raycast finds the node under the pointer by walking
 * canvas trees in reverse draw order, and HandlerNode climbs from there to a node that listens.
 * Callbacks can change the scene, so the state holds nodes as Refs and the raycast is repeated
 * between sends.
 */
#include "Engine/Ui/EventSystem.h"

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/PointerHandlers.h"
#include "Engine/Ui/RectTransform.h"

#include <vector>

namespace engine {
namespace {

struct PointerState {
    float dragThreshold = EventSystem::kDefaultDragThreshold;
    bool pressing = false;
    bool dragging = false;
    // This and dragTarget are chosen at the press and kept until the release, wherever the pointer
    // goes.
    Ref<Node> pressed;
    Ref<Node> dragTarget;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 lastPosition{0.0f};
    bool hasLastPosition = false;
};

PointerState& State() {
    static PointerState state;
    return state;
}

template <class Handler>
bool Takes(const Node& node) {
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const Component* c = node.ComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<const Handler*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

template <class Handler>
Node* HandlerNode(Node* from) {
    for (Node* n = from; n != nullptr; n = n->Parent()) {
        if (Takes<Handler>(*n)) {
            return n;
        }
    }
    return nullptr;
}

// Every active, enabled component of the node that takes the event gets it;
// one that a callback destroys or disables meanwhile is skipped.
template <class Handler, class Call>
void Send(Node* node, Call call) {
    if (node == nullptr || node->IsDestroyed()) {
        return;
    }
    // The components are copied to Refs first, because a callback may add or remove components and
    // upset a loop by index.
    std::vector<Ref<Component>> components;
    components.reserve(node->ComponentCount());
    for (std::size_t i = 0; i < node->ComponentCount(); ++i) {
        components.emplace_back(node->ComponentAt(i));
    }
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (auto* handler = dynamic_cast<Handler*>(c)) {
            Guarded("pointer event", [&] { call(*handler); });
        }
    }
}

Node* HitTest(Node& node, const glm::mat4& parentWorld, glm::vec2 parentSize, glm::vec3 point) {
    if (!node.ActiveInHierarchy()) {
        return nullptr;
    }
    const CanvasGroup* group = node.GetComponent<CanvasGroup>();
    if (group != nullptr && group->Enabled() && !group->BlocksRaycasts()) {
        return nullptr;
    }
    const glm::mat4 world = parentWorld * node.LocalMatrix();
    const RectTransform* rect = node.GetComponent<RectTransform>();
    const glm::vec2 size = rect != nullptr ? rect->SizeIn(parentSize) : glm::vec2(0.0f);
    // Last child first, and children before the node itself: the reverse of draw order, so the
    // first hit is the topmost. A child is tested even where it sticks out of its parent's
    // rectangle.
    for (std::size_t i = node.ChildCount(); i-- > 0;) {
        if (Node* hit = HitTest(*node.Child(i), world, size, point)) {
            return hit;
        }
    }
    if (rect == nullptr) {
        return nullptr;
    }
    for (const Graphic* graphic : node.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled() && graphic->RaycastTarget()) {
            const glm::vec4 local = glm::inverse(world) * glm::vec4(point, 1.0f);
            // All graphics on a node share its rectangle, so the first raycast target settles the
            // answer for the node.
            return rect->RectIn(parentSize).Contains({local.x, local.y}) ? &node : nullptr;
        }
    }
    return nullptr;
}

PointerEvent MakeEvent(const PointerState& s, glm::vec2 position, glm::vec2 delta, Node* hit) {
    PointerEvent e;
    e.position = position;
    e.delta = delta;
    e.pressPosition = s.pressPosition;
    e.hit = hit;
    e.pressed = s.pressed;
    e.dragging = s.dragging;
    return e;
}

void Press(PointerState& s, glm::vec2 position) {
    Ref<Node> hit = EventSystem::Raycast(position);
    s.pressing = true;
    s.dragging = false;
    s.pressPosition = position;
    s.pressed = nullptr;
    // Looked up apart from the pressed node, so a press taken by one node can still drag another.
    s.dragTarget = HandlerNode<DragHandler>(hit.Get());
    // A down listener anywhere at or above the hit goes before a nearer click listener. If a child
    // listens for clicks and only its parent for downs, the parent becomes the pressed node and
    // Release sends no click to the child.
    Node* down = HandlerNode<PointerDownHandler>(hit.Get());
    if (down != nullptr) {
        s.pressed = down;
        const PointerEvent e = MakeEvent(s, position, glm::vec2(0.0f), hit.Get());
        Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(e); });
    } else {
        s.pressed = HandlerNode<PointerClickHandler>(hit.Get());
    }
}

void Move(PointerState& s, glm::vec2 position, glm::vec2 delta) {
    Node* target = s.dragTarget.Get();
    if (target == nullptr || delta == glm::vec2(0.0f)) {
        return;
    }
    const glm::vec2 moved = position - s.pressPosition;
    // Compares squares, which needs no root: with the threshold at 10, a move of (6, 8) gives 36 +
    // 64 = 100 and starts the drag. Once set, dragging stays on even if the pointer comes back.
    if (!s.dragging && glm::dot(moved, moved) >= s.dragThreshold * s.dragThreshold) {
        s.dragging = true;
        const PointerEvent e = MakeEvent(s, position, delta, EventSystem::Raycast(position));
        Send<BeginDragHandler>(target, [&](BeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (s.dragging) {
        // The frame that starts a drag also sends its first drag event, with a new raycast as the
        // begin listeners may have changed the scene.
        const PointerEvent e = MakeEvent(s, position, delta, EventSystem::Raycast(position));
        Send<DragHandler>(s.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(e); });
    }
}

void Release(PointerState& s, glm::vec2 position, glm::vec2 delta) {
    const PointerEvent up = MakeEvent(s, position, delta, EventSystem::Raycast(position));
    Send<PointerUpHandler>(s.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(up); });
    // Looked up after the up: its listeners may have changed what is there.
    Ref<Node> hit = EventSystem::Raycast(position);
    Node* pressed = s.pressed.Get();
    if (pressed != nullptr && HandlerNode<PointerClickHandler>(hit.Get()) == pressed) {
        const PointerEvent e = MakeEvent(s, position, delta, hit.Get());
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (s.dragging) {
        const PointerEvent e = MakeEvent(s, position, delta, hit.Get());
        Send<EndDragHandler>(s.dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(e); });
    }
    // Cleared last, so callbacks during the release still see the press through PressedNode and
    // IsDragging, and a click after a drag carries dragging = true.
    s.pressing = false;
    s.dragging = false;
    s.pressed = nullptr;
    s.dragTarget = nullptr;
}

} // namespace

void EventSystem::Process() {
    PointerState& s = State();
    const glm::vec2 position = Input::PointerPosition();
    // The first call has no earlier position and reports no movement instead of a jump from (0,
    // 0).
    const glm::vec2 delta = s.hasLastPosition ? position - s.lastPosition : glm::vec2(0.0f);
    s.lastPosition = position;
    s.hasLastPosition = true;
    if (Input::PointerPressedThisFrame()) {
        Press(s, position);
    }
    if (s.pressing) {
        Move(s, position, delta);
    }
    if (Input::PointerReleasedThisFrame() && s.pressing) {
        Release(s, position, delta);
    }
}

Node* EventSystem::Raycast(glm::vec2 screen) {
    for (Canvas* canvas : Canvas::PointerCanvases()) {
        Node& root = canvas->GetNode();
        const Node* parent = root.Parent();
        // HitTest starts at the canvas node, so groups above it have to be checked here.
        if (parent != nullptr && !CanvasGroup::BlocksRaycastsAt(*parent)) {
            continue;
        }
        const glm::mat4 parentWorld = parent != nullptr ? parent->WorldMatrix() : glm::mat4(1.0f);
        const glm::vec3 point = canvas->ScreenToWorldPoint(screen);
        if (Node* hit = HitTest(root, parentWorld, canvas->Rect().ParentRect().size, point)) {
            return hit;
        }
    }
    return nullptr;
}

float EventSystem::DragThreshold() {
    return State().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    State().dragThreshold = pixels;
}
Node* EventSystem::PressedNode() {
    return State().pressing ? State().pressed.Get() : nullptr;
}
bool EventSystem::IsDragging() {
    return State().dragging;
}

void EventSystem::ResetForTest() {
    // Puts the drag threshold back to its default too.
    State() = PointerState{};
}

} // namespace engine
