/*
 * Gives a layout group's children one common scale so that they fit along the group's axis. Fit
 * looks up the group and frame, refreshes its child list when that no longer mirrors the node,
 * derives the scale from the space left after padding and spacing, and writes it only if something
 * differs. That last test matters because applying a scale forces a new layout, and a layout calls
 * Fit again.
 */
#include "Core/View/UI/UIBase/Common/LayoutGroupChildFitter.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/LayoutGroup.h"
#include "Engine/Ui/RectTransform.h"

#include <algorithm>

namespace bb {

void LayoutGroupChildFitter::Fit() {
    if (!m_layout) {
        m_layout = engine::Ref<engine::LayoutGroup>(GetNode().GetComponent<engine::LayoutGroup>());
    }
    if (!m_rectFrame) {
        m_rectFrame = engine::Ref<engine::RectTransform>(GetNode().GetComponent<engine::RectTransform>());
    }
    engine::LayoutGroup* layout = m_layout.Get();
    engine::RectTransform* frame = m_rectFrame.Get();
    if (m_minChildSize < 0.0f || layout == nullptr || frame == nullptr) {
        return;
    }
    engine::Node& node = GetNode();
    if (!ListMatchesChildren()) {
        m_rectChildren.clear();
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            // A child without a rectangle is left out. The list then stays shorter than the child
            // count, so it is rebuilt on each Fit.
            if (auto* rect = node.Child(i)->GetComponent<engine::RectTransform>()) {
                m_rectChildren.emplace_back(rect);
            }
        }
    }
    const int axis = m_isHorizontal ? 0 : 1;
    float total = 0.0f;
    for (const auto& ref : m_rectChildren) {
        const engine::RectTransform* child = ref.Get();
        if (child != nullptr && child->GetNode().ActiveInHierarchy()) {
            total += child->Size()[axis];
        }
    }
    const engine::LayoutGroup::Padding& pad = layout->GetPadding();
    const float margins = m_isHorizontal ? pad.left + pad.right : pad.top + pad.bottom;
    const float content =
        frame->Size()[axis] - margins - layout->Spacing() * (static_cast<float>(m_rectChildren.size()) - 1.0f);
    // Take a frame of 500 with padding 10 + 10, spacing 10 and four children of 150: content is
    // 500 - 20 - 30 = 450, total is 600 and the scale is 0.75. A minimum of 0.8 would hold it at
    // 0.8. Spare room or a zero total gives 1, so children are never enlarged. The minimum must
    // not exceed 1, because std::clamp needs ordered bounds.
    const float scale = std::clamp(total > 0.0f ? content / total : 1.0f, m_minChildSize, 1.0f);
    if (scale == m_curScale && !AnyChildOffScale(scale)) {
        return;
    }
    for (const auto& ref : m_rectChildren) {
        if (engine::RectTransform* child = ref.Get()) {
            child->GetNode().SetLocalScale(glm::vec3(scale));
        }
    }
    // Stored before the rebuild, so a Fit called from within that layout finds the scale already
    // applied and returns early.
    m_curScale = scale;
    engine::LayoutGroup::RebuildNow(*frame);
}

// A card that left the panel while another came in keeps the count but not
// the children, so the list is compared child by child.
bool LayoutGroupChildFitter::ListMatchesChildren() const {
    const engine::Node& node = GetNode();
    if (node.ChildCount() != m_rectChildren.size()) {
        return false;
    }
    // Compared position by position, so reordered children also count as a mismatch.
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const engine::RectTransform* listed = m_rectChildren[i].Get();
        if (listed == nullptr || &listed->GetNode() != node.Child(i)) {
            return false;
        }
    }
    return true;
}

// Exact comparison works here because Fit writes this same float to all three axes.
bool LayoutGroupChildFitter::AnyChildOffScale(float scale) const {
    return std::any_of(m_rectChildren.begin(), m_rectChildren.end(), [scale](const auto& ref) {
        const engine::RectTransform* child = ref.Get();
        return child != nullptr && child->GetNode().LocalScale() != glm::vec3(scale);
    });
}

void LayoutGroupChildFitter::Read(const engine::TemplateFields& fields) {
    m_minChildSize = fields.Float("minChildSize", m_minChildSize);
    m_isHorizontal = fields.Bool("isHorizontal", m_isHorizontal);
}

} // namespace bb
