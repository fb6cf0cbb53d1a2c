/*
 * Resolves the tip's text, image, close button and position marks from the template's fields,
 * under keys that must match the field names there, into references for the view.
 */
#include "Core/View/UI/TipView/TipViewComponents.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace bb {

void TipViewComponents::Read(const engine::TemplateFields& fields) {
    tipTrans = fields.NodeRef("tipTrans");
    startTrans = fields.NodeRef("startTrans");
    endTrans = fields.NodeRef("endTrans");
    closeBtn = fields.ComponentRef<engine::Button>("closeBtn");
    tipText = fields.ComponentRef<engine::Label>("tipText");
    tipImg = fields.ComponentRef<engine::Image>("tipImg");
}

} // namespace bb
