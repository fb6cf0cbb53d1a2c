/*
 * Reads a block card's anchor node and pivot offset, passing the present offset as the fallback.
 */
#include "Core/View/UI/MainView/BlockView.h"

#include "Engine/Assets/TemplateFields.h"

namespace bb {

void BlockView::Read(const engine::TemplateFields& fields) {
    originBlock = fields.NodeRef("originBlock");
    OriginOffset = fields.Vec3("OriginOffset", OriginOffset);
}

} // namespace bb
