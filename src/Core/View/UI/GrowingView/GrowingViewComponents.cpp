/*
 * Looks up the board rectangle from the template so that GrowingView can measure and fill it.
 */
#include "Core/View/UI/GrowingView/GrowingViewComponents.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

void GrowingViewComponents::Read(const engine::TemplateFields& fields) {
    Board = fields.ComponentRef<engine::RectTransform>("Board");
}

} // namespace bb
