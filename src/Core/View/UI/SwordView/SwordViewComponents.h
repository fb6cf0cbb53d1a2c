#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
class Node;
} // namespace engine

namespace bb {

// The parts of the "SwordView" template (template fields of the same names,
// each a path).
class SwordViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Node> bg;
    engine::Ref<engine::Node> closeBtn;
    engine::Ref<engine::Label> content;
    engine::Ref<engine::Label> swordNameText;
    engine::Ref<engine::Label> skillContent;
    engine::Ref<engine::Image> swordImage;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::CanvasGroup> skillGroup;
};

} // namespace bb
