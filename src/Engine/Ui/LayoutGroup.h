#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Ui/Alignment.h"

#include <cstdint>
#include <vector>

namespace engine {

class RectTransform;

// Arranges the active children of its node's rectangle in a row
// (horizontal) or a column (vertical), in sibling order: inside the
// padding, `spacing` apart, the group of them placed by the child
// alignment. Along each axis the group may control the children's sizes
// (main axis: equal shares of the inner length; cross axis: the inner
// length) and may space them by their scaled size (child scale: local
// scale times size). Children keep their anchors and pivots; the group
// sets their local positions (and sizes, where it controls them).
//
// A group rebuilds at once when asked (RebuildNow), and otherwise in the
// frame's layout phase whenever its children, their sizes or scales, or its
// own rectangle changed. After arranging each axis it calls the
// LayoutControllers beside it. A rebuild asked for from inside one of those
// calls runs right after the current one (at most a few times in a row).
//
// Template fields: "padding" ([left, right, top, bottom]), "spacing",
// "childAlignment" (an Alignment name), "childControlWidth",
// "childControlHeight", "childScaleWidth", "childScaleHeight".
class LayoutGroup : public Component {
public:
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    bool IsHorizontal() const { return horizontal_; }
    const Padding& GetPadding() const { return padding_; }
    void SetPadding(Padding padding);
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    Alignment ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment alignment);
    bool ChildControlWidth() const { return controlSize_[0]; }
    bool ChildControlHeight() const { return controlSize_[1]; }
    void SetChildControlSize(bool width, bool height);
    bool ChildScaleWidth() const { return useScale_[0]; }
    bool ChildScaleHeight() const { return useScale_[1]; }
    void SetChildScale(bool width, bool height);

    // Arranges the children now.
    void Rebuild();
    // Rebuilds the layout groups of `rect`'s node and of every node below it
    // (parents first).
    static void RebuildNow(RectTransform& rect);
    // The layout phase: rebuilds every live group whose inputs changed.
    static void RebuildDirty();

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    struct ChildState {
        uint32_t slot;
        uint32_t generation;
        glm::vec2 size;
        glm::vec2 scale;
        bool operator==(const ChildState&) const = default;
    };

    void Arrange();
    void ArrangeAxis(int axis, const std::vector<RectTransform*>& children);
    void NotifyControllers(int axis);
    std::vector<RectTransform*> LayoutChildren() const;
    std::vector<ChildState> Inputs() const;

    bool horizontal_;
    Padding padding_;
    float spacing_ = 0.0f;
    Alignment childAlignment_ = Alignment::UpperLeft;
    bool controlSize_[2] = {false, false};
    bool useScale_[2] = {false, false};

    bool dirty_ = true;
    bool rebuilding_ = false;
    bool again_ = false;
    std::vector<ChildState> lastInputs_;
};

} // namespace engine
