/*
 * Works out a UI rectangle from its anchors, pivot and size delta, and keeps the tree below it
 * consistent when they change. The anchored position is not stored but derived from the node's
 * local position, so the anchor and pivot setters read it first, change their field and then write
 * it back. Reanchor carries the change down through the children. A parent change takes two steps:
 * the state is recorded before the move and restored or compensated after it.
 */
#include "Engine/Ui/RectTransform.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"

#include <utility>

namespace engine {

Rect RectTransform::RectIn(glm::vec2 parentSize) const {
    const glm::vec2 size = SizeIn(parentSize);
    // The pivot is the origin, so a size of 100 by 40 with pivot (0.5, 0) gives a lower-left
    // corner of (-50, 0).
    return Rect{-pivot_ * size, size};
}

Rect RectTransform::ParentRect() const {
    const Node* parent = GetNode().Parent();
    const RectTransform* parentRect = parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
    return parentRect != nullptr ? parentRect->GetRect() : Rect{};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // With anchors 0.2 and 0.6 and pivot 0.5 the fraction is 0.4; in a parent 1000 wide starting
    // at -500 the reference is x = -100.
    const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect.min + parentRect.size * anchor;
}

glm::vec2 RectTransform::AnchoredPosition() const {
    const glm::vec3 local = GetNode().LocalPosition();
    return glm::vec2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::SetLocalXY(glm::vec2 position) {
    Node& node = GetNode();
    const glm::vec3 local = node.LocalPosition();
    node.SetLocalPosition({position.x, position.y, local.z});
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    SetLocalXY(AnchorReference(ParentRect()) + position);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    const Rect parent = ParentRect();
    // Must be read before the anchors change, because it is measured from them.
    const glm::vec2 anchored = AnchoredPosition();
    const Rect old = RectIn(parent.size);
    anchorMin_ = min;
    anchorMax_ = max;
    SetLocalXY(AnchorReference(parent) + anchored);
    Reanchor(old);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    const Rect parent = ParentRect();
    const glm::vec2 anchored = AnchoredPosition();
    const Rect old = RectIn(parent.size);
    pivot_ = pivot;
    SetLocalXY(AnchorReference(parent) + anchored);
    // A new pivot shifts the rectangle's corner even at the same size, and the children are placed
    // from that corner, so they have to follow.
    Reanchor(old);
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    const Rect old = GetRect();
    sizeDelta_ = sizeDelta;
    Reanchor(old);
}

void RectTransform::SetSize(glm::vec2 size) {
    const glm::vec2 parentSize = ParentRect().size;
    // The inverse of SizeIn: under a parent 400 wide with anchors 0.25 and 0.75 the span is 200,
    // so a width of 250 needs a delta of 50.
    SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMin();
    const glm::vec2 anchored = AnchoredPosition();
    SetSizeDelta(sizeDelta_ - change);
    // Moves the pivot so that the upper-right corner stays put: raising the offset by 10 at pivot
    // 0.5 shrinks the size by 10 and shifts the pivot by 5.
    SetAnchoredPosition(anchored + change * (glm::vec2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - OffsetMax();
    const glm::vec2 anchored = AnchoredPosition();
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(anchored + change * pivot_);
}

void RectTransform::Reanchor(const Rect& oldRect) {
    const Rect newRect = GetRect();
    // Ends the recursion: nothing below depends on a rectangle that did not change.
    if (newRect == oldRect) {
        return;
    }
    Node& node = GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        RectTransform* child = node.Child(i)->GetComponent<RectTransform>();
        if (child == nullptr) {
            continue;
        }
        // Computed from the old parent size, since the child's own GetRect would already see the
        // new one.
        const Rect childOld = child->RectIn(oldRect.size);
        const glm::vec3 local = child->GetNode().LocalPosition();
        const glm::vec2 anchored = glm::vec2(local.x, local.y) - child->AnchorReference(oldRect);
        child->SetLocalXY(child->AnchorReference(newRect) + anchored);
        child->Reanchor(childOld);
    }
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    const Rect r = GetRect();
    const glm::vec2 max = r.Max();
    return {glm::vec3(r.min.x, r.min.y, 0.0f), glm::vec3(r.min.x, max.y, 0.0f), glm::vec3(max.x, max.y, 0.0f),
            glm::vec3(max.x, r.min.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const glm::mat4 world = GetNode().WorldMatrix();
    std::array<glm::vec3, 4> corners = LocalCorners();
    for (glm::vec3& c : corners) {
        c = glm::vec3(world * glm::vec4(c, 1.0f));
    }
    return corners;
}

void RectTransform::SetParent(Node* parent, bool keepWorld) {
    GetNode().SetParent(parent, keepWorld);
}

void RectTransform::OnBeforeParentChange() {
    beforeParentChange_ = BeforeParentChange{GetRect(), AnchoredPosition()};
}

void RectTransform::OnParentChanged(bool keptWorldPose) {
    if (!beforeParentChange_) {
        return;
    }
    // Empties the record as it is read, so each one serves a single parent change.
    const BeforeParentChange before = *std::exchange(beforeParentChange_, std::nullopt);
    // GetRect now measures against the new parent: if a width of 200 has become 260, the delta
    // drops by 60.
    if (keptWorldPose) {
        // The node kept its world pose; the size delta keeps the size.
        sizeDelta_ += before.rect.size - GetRect().size;
        // Size and pivot are as before, so the children need no Reanchor.
        return;
    }
    SetAnchoredPosition(before.anchored);
    Reanchor(before.rect);
}

void RectTransform::Read(const TemplateFields& fields) {
    // Set as they stand, without moving children: they are read after this
    // node and place themselves in the rectangle read here.
    anchorMin_ = fields.Vec2("anchorMin", anchorMin_);
    anchorMax_ = fields.Vec2("anchorMax", anchorMax_);
    pivot_ = fields.Vec2("pivot", pivot_);
    sizeDelta_ = fields.Vec2("sizeDelta", sizeDelta_);
    // Read after the anchors and pivot, so the fallback is measured from the new ones and, without
    // offsets, leaves the local position as it was.
    glm::vec2 anchored = fields.Vec2("anchoredPosition", AnchoredPosition());
    if (fields.Has("offsetMin")) {
        const glm::vec2 change = fields.Vec2("offsetMin", glm::vec2(0.0f)) - (anchored - sizeDelta_ * pivot_);
        sizeDelta_ -= change;
        anchored += change * (glm::vec2(1.0f) - pivot_);
    }
    // Each offset leaves the opposite corner alone, so both hold when both are given: 10 and -10
    // end with a size delta of -20.
    if (fields.Has("offsetMax")) {
        const glm::vec2 change =
            fields.Vec2("offsetMax", glm::vec2(0.0f)) - (anchored + sizeDelta_ * (glm::vec2(1.0f) - pivot_));
        sizeDelta_ += change;
        anchored += change * pivot_;
    }
    SetAnchoredPosition(anchored);
}

} // namespace engine
