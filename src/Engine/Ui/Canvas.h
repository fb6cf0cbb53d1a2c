#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Ui/UiDrawItem.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

class Node;
class RectTransform;

// The root of a tree of UI nodes.
//
// A camera canvas is the screen's interface, drawn by the UI camera over
// the whole screen. Its size follows the screen at the reference width:
// always 1080 canvas units wide, 1080 x height / width high (1920 on a 9:16
// portrait screen), so layouts made for 1080 x 1920 keep their horizontal
// fit and taller screens show more height. One canvas unit is 0.01 world
// units: the canvas node's local scale is fixed at 0.01, which is what the
// board and drag maths read as "the canvas scale" (a 0.5-unit joystick
// radius is 50 canvas units). The UI camera is orthographic, looks along
// the canvas's +z through its centre, and shows its whole height: half
// height = canvas height x 0.01 / 2. The canvas stays where its scene puts
// it; screen points map onto its plane whatever the camera's distance.
//
// A world canvas keeps the size and scale its template gives it, is drawn
// in the 3D view by the main camera (unit bars), and takes no pointer input.
// Canvases are world canvases unless made camera canvases ("mode":
// "Camera"), so a canvas added in code to hold copies in use neither
// rescales its node nor takes the pointer.
class Canvas final : public Component {
public:
    enum class Mode { Camera, World };

    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kScale = 0.01f;

    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode);
    // Among camera canvases, higher ones draw and take the pointer first.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The canvas's own rectangle (added with the canvas when missing).
    RectTransform& Rect() const;
    // A camera canvas's size for a screen size.
    static glm::vec2 SizeForScreen(glm::vec2 screen);
    // Brings a camera canvas in line with the screen (size and scale). Runs
    // when it is enabled and in every frame's layout phase.
    void Refresh();

    // Screen pixels (origin bottom-left) to the canvas's local space (origin
    // at its pivot, the centre), and back.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screen) const;
    glm::vec2 CanvasPointToScreen(glm::vec2 point) const;
    // The world point of the canvas plane under a screen point.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screen) const;
    // The world point of `plane`'s plane under a screen point as the
    // orthographic UI camera sees it; nothing when that plane is edge-on.
    std::optional<glm::vec3> ScreenToWorldPoint(glm::vec2 screen, const RectTransform& plane) const;
    // Where a world point appears on the screen (projected along the
    // canvas's normal).
    glm::vec2 WorldToScreenPoint(glm::vec3 world) const;
    // A world point's x and y taken as a point on the line along world z,
    // met with the canvas plane, in the canvas's local space; nothing when
    // the canvas is edge-on to z.
    std::optional<glm::vec2> WorldToCanvasPoint(glm::vec3 world) const;

    // What the canvas pass draws, in draw order (parents before children,
    // children in sibling order): every active, enabled graphic with a
    // rectangle, its colour's alpha clamped to [0, 1] and multiplied by the
    // canvas groups above it. Canvases nested inside draw as part of this one.
    void CollectDrawItems(std::vector<UiDrawItem>& out) const;

    // The nearest enabled canvas at or above `node`, or null.
    static Canvas* Of(const Node& node);
    // The canvas this one is drawn as part of: the nearest enabled canvas
    // above it reached through rectangles only. A canvas below a plain node
    // (a bar over a unit model) stands in the world on its own, also when a
    // canvas holds that model further up: null.
    Canvas* Enclosing() const;
    bool IsRoot() const { return Enclosing() == nullptr; }
    // The active, enabled canvases that have no canvas above them, in the
    // order the pointer tries them: camera canvases by descending sorting
    // order (equal ones: the later enabled first), world canvases not at all.
    static std::vector<Canvas*> PointerCanvases();
    static const std::vector<Canvas*>& Live();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // "mode" ("Camera" or "World", the default), "sortingOrder".
    void Read(const TemplateFields& fields) override;

private:
    Mode mode_ = Mode::World;
    int sortingOrder_ = 0;
};

} // namespace engine
