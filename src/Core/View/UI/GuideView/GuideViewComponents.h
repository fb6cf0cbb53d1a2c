#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class CanvasGroup;
class Node;
class RectTransform;
} // namespace engine

namespace bb {

class RectGuidanceController;

// The parts of the "GuideView" template (template fields of the same names,
// each a path).
class GuideViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<RectGuidanceController> rectGuidanceController;
    engine::Ref<engine::Node> btn;
    // The hole of a slide.
    engine::Ref<engine::RectTransform> empty;
    engine::Ref<engine::CanvasGroup> slideFingerGroup;
    engine::Ref<engine::Node> slideFinger;
    engine::Ref<engine::Node> sfStartPos;
    engine::Ref<engine::Node> sfEndPos;
};

} // namespace bb
