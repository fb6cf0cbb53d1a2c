/*
 * Lays out a node's active children one axis at a time, x before y. The setters and template
 * loading only mark the group dirty; the work is done by Rebuild, called directly, through
 * RebuildNow for a subtree, or through RebuildDirty, which walks the list of enabled groups and
 * compares their inputs with the snapshot from their last rebuild. After each axis the controllers
 * on the same node are called, and they may destroy components, switch groups on or off or ask for
 * another rebuild. For that reason the loops that run such calls work on copied lists of Refs.
 */
#include "Engine/Ui/LayoutGroup.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/LayoutController.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/UiSystem.h"

#include <algorithm>

namespace engine {
namespace {

// A controller that keeps asking for rebuilds must not hang the frame.
constexpr int kMaxPasses = 4;

// Allocated once and never deleted, so the list still exists if a group is disabled while static
// objects are being destroyed.
std::vector<LayoutGroup*>& LiveList() {
    static auto* live = new std::vector<LayoutGroup*>();
    return *live;
}

void SetAxisSize(RectTransform& child, int axis, float size) {
    glm::vec2 s = child.Size();
    if (s[axis] != size) {
        s[axis] = size;
        child.SetSize(s);
    }
}

// Puts the child's scaled rectangle `pos` from the parent's left (x) or top
// (y) edge.
void Place(RectTransform& child, int axis, float pos, float length, const Rect& parent) {
    // The local position is where the pivot sits, so the pivot's share of the length is added from
    // the left edge, or the remaining share taken off from the top. With a parent top of 100, pos
    // 10, length 50 and pivot 0.5, y becomes 100 - 10 - 25 = 65.
    const float pivot = child.Pivot()[axis];
    glm::vec3 local = child.GetNode().LocalPosition();
    if (axis == 0) {
        local.x = parent.min.x + pos + length * pivot;
    } else {
        local.y = parent.Max().y - pos - length * (1.0f - pivot);
    }
    child.GetNode().SetLocalPosition(local);
}

} // namespace

void LayoutGroup::SetPadding(Padding padding) {
    padding_ = padding;
    dirty_ = true;
}

void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    dirty_ = true;
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    childAlignment_ = alignment;
    dirty_ = true;
}

void LayoutGroup::SetChildControlSize(bool width, bool height) {
    controlSize_[0] = width;
    controlSize_[1] = height;
    dirty_ = true;
}

void LayoutGroup::SetChildScale(bool width, bool height) {
    useScale_[0] = width;
    useScale_[1] = height;
    dirty_ = true;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    const Node& node = GetNode();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (!child->IsDestroyed() && child->ActiveInHierarchy()) {
            if (RectTransform* rect = child->GetComponent<RectTransform>()) {
                children.push_back(rect);
            }
        }
    }
    return children;
}

std::vector<LayoutGroup::ChildState> LayoutGroup::Inputs() const {
    std::vector<ChildState> inputs;
    const RectTransform* own = GetNode().GetComponent<RectTransform>();
    // The first entry stands for the group's own rectangle, so resizing it counts as a change too.
    // Child positions are not recorded: a child moved by a tween or a drag does not set off a
    // rebuild by itself.
    inputs.push_back({0, 0, own != nullptr ? own->Size() : glm::vec2(0.0f), glm::vec2(1.0f)});
    for (const RectTransform* child : LayoutChildren()) {
        const Node& n = child->GetNode();
        const glm::vec3 scale = n.LocalScale();
        inputs.push_back({n.Slot(), n.Generation(), child->Size(), glm::vec2(scale.x, scale.y)});
    }
    return inputs;
}

void LayoutGroup::ArrangeAxis(int axis, const std::vector<RectTransform*>& children) {
    const RectTransform* own = GetNode().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const Rect rect = own->GetRect();
    const float padStart = axis == 0 ? padding_.left : padding_.top;
    const float inner =
        axis == 0 ? rect.size.x - padding_.left - padding_.right : rect.size.y - padding_.top - padding_.bottom;
    const float align = AlignmentFraction(childAlignment_)[axis];
    const bool mainAxis = (axis == 0) == horizontal_;
    const auto scaleOf = [&](const RectTransform* child) {
        return useScale_[axis] ? child->GetNode().LocalScale()[axis] : 1.0f;
    };
    const float n = static_cast<float>(children.size());
    if (!mainAxis) {
        for (RectTransform* child : children) {
            const float scale = scaleOf(child);
            // Dividing by the scale makes the scaled length fill the inner length: inner 200 at
            // scale 0.5 gives size 400. A zero scale takes the undivided length to avoid dividing
            // by zero.
            if (controlSize_[axis]) {
                SetAxisSize(*child, axis, scale != 0.0f ? inner / scale : inner);
            }
            const float length = child->Size()[axis] * scale;
            Place(*child, axis, padStart + (inner - length) * align, length, rect);
        }
        return;
    }
    if (controlSize_[axis] && !children.empty()) {
        // The gaps come off before the split: inner 320 with spacing 10 and three children gives
        // (320 - 20) / 3 = 100 each.
        const float share = (inner - spacing_ * (n - 1.0f)) / n;
        for (RectTransform* child : children) {
            const float scale = scaleOf(child);
            SetAxisSize(*child, axis, scale != 0.0f ? share / scale : share);
        }
    }
    // Summed only after the sizes above are set, since it reads them back. With no children there
    // are no gaps, and the formula would give minus one spacing.
    float total = children.empty() ? 0.0f : spacing_ * (n - 1.0f);
    for (const RectTransform* child : children) {
        total += child->Size()[axis] * scaleOf(child);
    }
    // The alignment divides the space left over: inner 300, total 200 and a fraction of 0.5 start
    // the first child 50 past the padding. When the children are too long the leftover is negative
    // and they overhang the inner area.
    float pos = padStart + (inner - total) * align;
    for (RectTransform* child : children) {
        const float length = child->Size()[axis] * scaleOf(child);
        Place(*child, axis, pos, length, rect);
        pos += length + spacing_;
    }
}

void LayoutGroup::NotifyControllers(int axis) {
    Node& node = GetNode();
    // Collected before the first call, because a controller may add or remove components on this
    // node while it runs.
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        if (node.ComponentAt(i) != this) {
            components.emplace_back(node.ComponentAt(i));
        }
    }
    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        // Casting null gives null, so the test below also skips a Ref that no longer yields a
        // component.
        auto* controller = dynamic_cast<LayoutController*>(c);
        if (controller == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (axis == 0) {
            Guarded("SetLayoutHorizontal", [controller] { controller->SetLayoutHorizontal(); });
        } else {
            Guarded("SetLayoutVertical", [controller] { controller->SetLayoutVertical(); });
        }
    }
}

void LayoutGroup::Arrange() {
    ArrangeAxis(0, LayoutChildren());
    NotifyControllers(0);
    // A controller called for the first axis may have destroyed this group.
    if (IsDestroyed()) {
        return;
    }
    // The children are gathered again, as the controllers may have activated, removed or reordered
    // some since the first axis.
    ArrangeAxis(1, LayoutChildren());
    NotifyControllers(1);
}

void LayoutGroup::Rebuild() {
    if (IsDestroyed()) {
        return;
    }
    // A controller asked for this from inside Arrange. Noting it and returning avoids recursion;
    // the loop of the outer call then makes another pass.
    if (rebuilding_) {
        again_ = true;
        return;
    }
    rebuilding_ = true;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Cleared before each pass, so only a request made during that pass leads to the next one.
        again_ = false;
        Arrange();
        if (!again_ || IsDestroyed()) {
            break;
        }
    }
    rebuilding_ = false;
    dirty_ = false;
    // Taken after arranging, so the sizes this group has just given its children do not look like
    // a change in the next layout phase.
    lastInputs_ = Inputs();
}

void LayoutGroup::RebuildNow(RectTransform& rect) {
    std::vector<Ref<LayoutGroup>> groups;
    rect.GetNode().ForEachInSubtree([&](Node& n) {
        for (LayoutGroup* group : n.GetComponents<LayoutGroup>()) {
            if (group->IsActiveAndEnabled()) {
                groups.emplace_back(group);
            }
        }
    });
    for (const Ref<LayoutGroup>& ref : groups) {
        if (LayoutGroup* group = ref.Get()) {
            group->Rebuild();
        }
    }
}

void LayoutGroup::RebuildDirty() {
    // A copy, since a rebuild can enable or disable groups and so alter the live list. A group
    // enabled during this loop starts dirty and waits for the next call.
    std::vector<Ref<LayoutGroup>> groups(LiveList().begin(), LiveList().end());
    for (const Ref<LayoutGroup>& ref : groups) {
        LayoutGroup* group = ref.Get();
        // The dirty flag is tested first, so the inputs are gathered only for groups not already
        // known to need a rebuild.
        if (group != nullptr && group->IsActiveAndEnabled() &&
            (group->dirty_ || group->Inputs() != group->lastInputs_)) {
            group->Rebuild();
        }
    }
}

void LayoutGroup::OnEnable() {
    LiveList().push_back(this);
    dirty_ = true;
    UiSystem::EnsureInstalled();
}

void LayoutGroup::OnDisable() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void LayoutGroup::Read(const TemplateFields& fields) {
    if (fields.Has("padding")) {
        const glm::vec4 p = fields.Vec4("padding", glm::vec4(0.0f));
        padding_ = {p[0], p[1], p[2], p[3]};
    }
    spacing_ = fields.Float("spacing", spacing_);
    childAlignment_ = ReadAlignment(fields, "childAlignment", childAlignment_);
    controlSize_[0] = fields.Bool("childControlWidth", controlSize_[0]);
    controlSize_[1] = fields.Bool("childControlHeight", controlSize_[1]);
    useScale_[0] = fields.Bool("childScaleWidth", useScale_[0]);
    useScale_[1] = fields.Bool("childScaleHeight", useScale_[1]);
    dirty_ = true;
}

} // namespace engine
