#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Ui/LayoutController.h"

#include <vector>

namespace engine {
class LayoutGroup;
class RectTransform;
} // namespace engine

namespace bb {

// Beside a horizontal or vertical layout group: shrinks the group's children
// (uniformly, down to m_minChildSize) until they fit its rectangle. Runs when
// it starts and whenever the group lays out an axis.
//
// Template fields: "minChildSize" (-1: off), "isHorizontal".
class LayoutGroupChildFitter : public engine::Component, public engine::LayoutController {
public:
    void Start() override { Fit(); }
    void SetLayoutHorizontal() override { Fit(); }
    void SetLayoutVertical() override { Fit(); }
    void Read(const engine::TemplateFields& fields) override;

    void Fit();

    float m_minChildSize = -1.0f;
    bool m_isHorizontal = true;
    float CurScale() const { return m_curScale; }

private:
    // Whether some listed child is not at `scale` (a card that came back to
    // the panel at scale 1 while the scale stayed clamped).
    bool AnyChildOffScale(float scale) const;
    bool ListMatchesChildren() const;

    engine::Ref<engine::LayoutGroup> m_layout;
    engine::Ref<engine::RectTransform> m_rectFrame;
    float m_curScale = 0.0f;
    std::vector<engine::Ref<engine::RectTransform>> m_rectChildren;
};

} // namespace bb
