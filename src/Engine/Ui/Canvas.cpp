/*
 * Keeps camera canvases sized to the screen, converts points between screen, canvas and world, and
 * flattens a canvas's node tree into a draw list. Enabled canvases register in one shared list,
 * from which PointerCanvases picks and orders those that take the pointer. The conversions read
 * the rectangle and node matrix as they are, so after a screen change a camera canvas agrees with
 * the screen only once Refresh has run. Drawing starts at the canvas node and carries matrix, size
 * and alpha down the recursion.
 */
#include "Engine/Ui/Canvas.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/FieldChoice.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The vector is never deleted, so canvases disabled during static destruction can still remove
// themselves. Its order is the order of enabling, which PointerCanvases relies on.
std::vector<Canvas*>& LiveList() {
    static auto* live = new std::vector<Canvas*>();
    return *live;
}

glm::vec3 Normal(const Node& node) {
    return node.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

void Collect(const Node& node, const glm::mat4& parentWorld, glm::vec2 parentSize, float parentAlpha,
             std::vector<UiDrawItem>& out) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    const glm::mat4 world = parentWorld * node.LocalMatrix();
    const RectTransform* rect = node.GetComponent<RectTransform>();
    const CanvasGroup* group = node.GetComponent<CanvasGroup>();
    const float alpha = group != nullptr && group->Enabled() ? parentAlpha * group->Alpha() : parentAlpha;
    // A node without a rectangle draws nothing itself and gives its children a parent size of
    // zero.
    const glm::vec2 size = rect != nullptr ? rect->SizeIn(parentSize) : glm::vec2(0.0f);
    if (rect != nullptr) {
        for (const Graphic* graphic : node.GetComponents<Graphic>()) {
            if (graphic->IsActiveAndEnabled()) {
                glm::vec4 color = graphic->Color();
                // std::clamp would pass NaN on, so NaN becomes 0 first. With a colour alpha of 1.5
                // and groups giving 0.5, the item gets 1.0 * 0.5 = 0.5.
                color.a = (std::isnan(color.a) ? 0.0f : std::clamp(color.a, 0.0f, 1.0f)) * alpha;
                out.push_back({graphic, world, rect->RectIn(parentSize), color});
            }
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        // A canvas below a plain node is drawn on its own, where it stands.
        if (rect == nullptr) {
            if (const Canvas* own = child.GetComponent<Canvas>(); own != nullptr && own->Enabled()) {
                continue;
            }
        }
        Collect(child, world, size, alpha, out);
    }
}

} // namespace

void Canvas::SetMode(Mode mode) {
    mode_ = mode;
    Refresh();
}

RectTransform& Canvas::Rect() const {
    Node& node = GetNode();
    if (RectTransform* rect = node.GetComponent<RectTransform>()) {
        return *rect;
    }
    return node.AddComponent<RectTransform>();
}

glm::vec2 Canvas::SizeForScreen(glm::vec2 screen) {
    // A 1440 x 2560 screen gives 1080 * 2560 / 1440 = 1920 units of height. The floor of 1 keeps a
    // zero-width screen from dividing by zero.
    return {kReferenceWidth, kReferenceWidth * screen.y / std::max(screen.x, 1.0f)};
}

void Canvas::Refresh() {
    if (mode_ != Mode::Camera || IsDestroyed()) {
        return;
    }
    Node& node = GetNode();
    if (!IsRoot()) {
        return; // a nested canvas keeps the place its template gives it
    }
    // Each property is compared before it is written, so a frame in which nothing changed calls no
    // setter.
    if (node.LocalScale() != glm::vec3(kScale)) {
        node.SetLocalScale(glm::vec3(kScale));
    }
    RectTransform& rect = Rect();
    const glm::vec2 centre(0.5f);
    if (rect.AnchorMin() != centre || rect.AnchorMax() != centre) {
        rect.SetAnchors(centre, centre);
    }
    if (rect.Pivot() != centre) {
        rect.SetPivot(centre);
    }
    const glm::vec2 size = SizeForScreen(Screen::Size());
    if (rect.Size() != size) {
        rect.SetSize(size);
    }
}

glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen) const {
    const engine::Rect r = Rect().GetRect();
    // On a centred 1080 x 1920 canvas r.min is (-540, -960), so the middle of the screen maps to
    // (0, 0).
    return r.min + screen / Screen::Size() * r.size;
}

glm::vec2 Canvas::CanvasPointToScreen(glm::vec2 point) const {
    const engine::Rect r = Rect().GetRect();
    const glm::vec2 size(std::max(r.size.x, 1e-6f), std::max(r.size.y, 1e-6f));
    return (point - r.min) / size * Screen::Size();
}

glm::vec3 Canvas::ScreenToWorldPoint(glm::vec2 screen) const {
    const glm::vec2 local = ScreenToCanvasPoint(screen);
    return glm::vec3(GetNode().WorldMatrix() * glm::vec4(local, 0.0f, 1.0f));
}

std::optional<glm::vec3> Canvas::ScreenToWorldPoint(glm::vec2 screen, const RectTransform& plane) const {
    const glm::vec3 onCanvas = ScreenToWorldPoint(screen);
    const glm::vec3 view = Normal(GetNode());
    const glm::vec3 planeNormal = Normal(plane.GetNode());
    const float facing = glm::dot(view, planeNormal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    // The distance along the canvas normal at which the line meets the plane. It may be negative,
    // so a plane on either side of the canvas gives a point.
    const float t = glm::dot(plane.GetNode().Position() - onCanvas, planeNormal) / facing;
    return onCanvas + view * t;
}

glm::vec2 Canvas::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 local = glm::inverse(GetNode().WorldMatrix()) * glm::vec4(world, 1.0f);
    // Dropping local z is what projects the point along the canvas normal.
    return CanvasPointToScreen({local.x, local.y});
}

std::optional<glm::vec2> Canvas::WorldToCanvasPoint(glm::vec3 world) const {
    const Node& node = GetNode();
    const glm::vec3 normal = Normal(node);
    const glm::vec3 along(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(along, normal);
    if (std::abs(facing) < 1e-6f) {
        return std::nullopt;
    }
    // Slides the point along world z only, so its world x and y are kept; it then lies on the
    // canvas plane and its local z can be dropped.
    const float t = glm::dot(node.Position() - world, normal) / facing;
    const glm::vec4 local = glm::inverse(node.WorldMatrix()) * glm::vec4(world + along * t, 1.0f);
    return glm::vec2(local.x, local.y);
}

void Canvas::CollectDrawItems(std::vector<UiDrawItem>& out) const {
    const Node& node = GetNode();
    // Collect multiplies in the canvas node's own matrix and group, so the starting values must
    // come from its parent or both would count twice.
    const glm::mat4 parentWorld = node.Parent() != nullptr ? node.Parent()->WorldMatrix() : glm::mat4(1.0f);
    const float parentAlpha = node.Parent() != nullptr ? CanvasGroup::AlphaAt(*node.Parent()) : 1.0f;
    Collect(node, parentWorld, Rect().ParentRect().size, parentAlpha, out);
}

Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->Parent()) {
        if (Canvas* canvas = n->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::Enclosing() const {
    for (const Node* n = GetNode().Parent(); n != nullptr; n = n->Parent()) {
        if (Canvas* canvas = n->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
        if (n->GetComponent<RectTransform>() == nullptr) {
            return nullptr;
        }
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::PointerCanvases() {
    std::vector<Canvas*> found;
    const std::vector<Canvas*>& live = LiveList();
    // Walking backwards puts the later enabled first, and the stable sort keeps that among equals:
    // enabling A (order 5), then B and C (both 0) gives A, C, B.
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        Canvas* canvas = *it;
        if (canvas->mode_ == Mode::Camera && canvas->IsRoot()) {
            found.push_back(canvas);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder_ > b->sortingOrder_; });
    return found;
}

const std::vector<Canvas*>& Canvas::Live() {
    return LiveList();
}

void Canvas::Awake() {
    // Called for its side effect of adding a missing RectTransform.
    Rect();
}

void Canvas::OnEnable() {
    LiveList().push_back(this);
    UiSystem::EnsureInstalled();
    Refresh();
}

void Canvas::OnDisable() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Canvas::Read(const TemplateFields& fields) {
    static constexpr std::pair<std::string_view, Mode> kModes[] = {{"Camera", Mode::Camera}, {"World", Mode::World}};
    // Sets the mode without calling Refresh, unlike SetMode; size and scale follow when Refresh
    // next runs.
    mode_ = ReadChoice(fields, "mode", kModes, mode_);
    sortingOrder_ = fields.Int("sortingOrder", sortingOrder_);
}

} // namespace engine
