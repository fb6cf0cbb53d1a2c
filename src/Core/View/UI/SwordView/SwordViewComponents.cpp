/*
 * Resolves the sword pop-up's tap targets, labels, images and skill group from the template's
 * fields into references for the view.
 */
#include "Core/View/UI/SwordView/SwordViewComponents.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"

namespace bb {

// The keys must equal the template's field names; SwordView checks the references for null before
// writing to the labels and images.
void SwordViewComponents::Read(const engine::TemplateFields& fields) {
    bg = fields.NodeRef("bg");
    closeBtn = fields.NodeRef("closeBtn");
    content = fields.ComponentRef<engine::Label>("content");
    swordNameText = fields.ComponentRef<engine::Label>("swordNameText");
    skillContent = fields.ComponentRef<engine::Label>("skillContent");
    swordImage = fields.ComponentRef<engine::Image>("swordImage");
    skillIcon = fields.ComponentRef<engine::Image>("skillIcon");
    skillGroup = fields.ComponentRef<engine::CanvasGroup>("skillGroup");
}

} // namespace bb
