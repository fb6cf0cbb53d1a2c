#pragma once

#include "Core/View/UI/UIBase/Base/ViewComponents.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Image;
class Label;
class Slider;
} // namespace engine

namespace bb {

class BGScaler;

// The parts of the "LoadingView" template (template fields of the same
// names, each a path).
class LoadingViewComponents : public ViewComponents {
public:
    void Read(const engine::TemplateFields& fields) override;

    engine::Ref<engine::Label> progresText;
    engine::Ref<engine::Image> mainImg;
    engine::Ref<engine::Slider> progresSlider; // 0..1
    engine::Ref<BGScaler> bgScaler;
};

} // namespace bb
