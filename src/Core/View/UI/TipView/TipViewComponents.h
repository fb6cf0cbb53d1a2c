#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
} // namespace engine

namespace bb {

// The parts of the "TipView" template (template fields of the same names,
// each a path). tipImg carries a canvas group.
class TipViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Node> tipTrans;
    engine::Ref<engine::Node> startTrans;
    engine::Ref<engine::Node> endTrans;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Label> tipText;
    engine::Ref<engine::Image> tipImg;
};

} // namespace bb
