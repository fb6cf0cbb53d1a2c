/*
 * Computes one uniform scale from the screen's aspect ratio and applies it to its node once, at
 * Start.
 */
#include "Core/View/UI/Common/UIAdapt.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/Screen.h"

#include <algorithm>

namespace bb {

float UIAdapt::ScaleFor(float width, float height) {
    // The floor of 1 keeps a zero height from dividing by zero.
    const float aspect = width / std::max(height, 1.0f);
    // 1200 by 1600 gives aspect 0.75 and scale 0.75.
    return aspect > 0.0f ? std::min(1.0f, kReferenceAspect / aspect) : 1.0f;
}

void UIAdapt::Start() {
    const float s = ScaleFor(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    GetNode().SetLocalScale(glm::vec3(s));
}

void UIAdapt::Read(const engine::TemplateFields& fields) {
    limitScale = fields.Bool("limitScale", limitScale);
}

} // namespace bb
