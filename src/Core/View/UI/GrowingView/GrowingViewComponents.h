#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class RectTransform;
}

namespace bb {

// The parts of the "GrowingView" template: "Board" (path of the board's rectangle).
class GrowingViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::RectTransform> Board;
};

} // namespace bb
