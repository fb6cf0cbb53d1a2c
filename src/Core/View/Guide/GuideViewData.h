#pragma once

#include "Core/View/Guide/GuideStyle.h"
#include "Engine/Core/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace bb {

// What a screen would highlight for a guide; copied, never shared. It
// travels boxed in object1 of TriggerGuide, OpenGuideView and CloseGuideView.
struct GuideViewData {
    int32_t guideId = 0;
    // The element to highlight; null for a slide.
    engine::Ref<engine::RectTransform> targetRect;
    // Run when the highlighted element is clicked through the overlay; null for a slide.
    std::function<void()> onclick;
    GuideStyle guideStyle = GuideStyle::UIClick;
    // Where the finger starts and ends (local positions).
    glm::vec3 slideStartPos{0.0f};
    glm::vec3 slideEndPos{0.0f};
};

} // namespace bb
