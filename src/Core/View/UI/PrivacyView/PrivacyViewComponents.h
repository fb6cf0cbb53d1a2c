#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Node;
}

namespace bb {

// The parts of the "PrivacyView" template (template fields of the same
// names, each a path).
class PrivacyViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Node> serviceLink;
    engine::Ref<engine::Node> prevacyLink;
    engine::Ref<engine::Node> okBtn;
};

} // namespace bb
