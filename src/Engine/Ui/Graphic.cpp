/*
 * Looks the rectangle up on the node at each call and reads template fields with the current
 * values as defaults.
 */
#include "Engine/Ui/Graphic.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetNode().GetComponent<RectTransform>();
}

void Graphic::Read(const TemplateFields& fields) {
    color_ = fields.Vec4("color", color_);
    raycastTarget_ = fields.Bool("raycastTarget", raycastTarget_);
}

} // namespace engine
