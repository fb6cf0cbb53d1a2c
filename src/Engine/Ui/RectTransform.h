#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Ui/Rect.h"

#include <array>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

class Node;

// The rectangle of a UI node, placed relative to its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 its lower-left,
// 1,1 its upper-right corner); the pivot is a fraction of this rectangle.
// The node's local position is where the pivot sits in the parent's space,
// so everything that moves nodes (tweens, drags) moves rectangles too. The
// anchored position is the pivot's offset from the anchor point (the
// anchors' rectangle at the pivot's fraction), and the size is the anchors'
// span of the parent plus the size delta. A parent without a rectangle
// counts as an empty rectangle at its origin.
//
// Anchors, pivot and size changes keep the anchored position; when this
// rectangle changes size, its children keep their anchored positions, and
// children that stretch with it resize with it, down the tree.
class RectTransform final : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(glm::vec2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 pivot);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 sizeDelta);

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // The lower-left and upper-right corners' offsets from their anchors.
    glm::vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
    glm::vec2 OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in the node's own space: the pivot is the origin.
    Rect GetRect() const { return RectIn(ParentRect().size); }
    glm::vec2 Size() const { return SizeIn(ParentRect().size); }
    // Sets the size delta so that the rectangle has this size under the
    // current anchors.
    void SetSize(glm::vec2 size);
    // The parent's rectangle in the parent's space.
    Rect ParentRect() const;

    // The corners through the node's world pose: 0 bottom-left, 1 top-left,
    // 2 top-right, 3 bottom-right. Computed from the tree as it is now, so
    // they are right at once after a parent change.
    std::array<glm::vec3, 4> WorldCorners() const;
    std::array<glm::vec3, 4> LocalCorners() const;

    // Moves the node under `parent` as its last child. Without keepWorld the
    // rectangle keeps its anchors, pivot, anchored position, size delta,
    // local rotation and local scale, and takes its place in the new parent;
    // with it, its world corners stay where they are (the size delta and
    // the local pose change instead). Node::SetParent on the node does the
    // same; either way the children stay where their anchors put them.
    void SetParent(Node* parent, bool keepWorld);
    void OnBeforeParentChange() override;
    void OnParentChanged(bool keptWorldPose) override;

    // The geometry for a given parent size, for the passes that walk the
    // tree and already know it.
    glm::vec2 SizeIn(glm::vec2 parentSize) const { return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_; }
    Rect RectIn(glm::vec2 parentSize) const;

    // Places the pivot in the parent's space (x and y of the local
    // position; z is kept).
    void SetLocalXY(glm::vec2 position);

    void Read(const TemplateFields& fields) override;

private:
    // The point, in the parent's space, from which the anchored position is
    // measured.
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    // After this rectangle changed from `oldRect`, keeps the children's
    // anchored positions (and theirs, where their sizes changed too).
    void Reanchor(const Rect& oldRect);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    // The rectangle and anchored position before the parent change under way.
    struct BeforeParentChange {
        Rect rect;
        glm::vec2 anchored;
    };
    std::optional<BeforeParentChange> beforeParentChange_;
};

} // namespace engine
