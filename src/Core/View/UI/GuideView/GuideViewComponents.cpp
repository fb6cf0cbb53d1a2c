/*
 * Resolves the parts of the tutorial overlay from template fields. GuideView checks the references
 * it needs before using them.
 */
#include "Core/View/UI/GuideView/GuideViewComponents.h"

#include "Core/View/Guide/RectGuidanceController.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"

namespace bb {

void GuideViewComponents::Read(const engine::TemplateFields& fields) {
    rectGuidanceController = fields.ComponentRef<RectGuidanceController>("rectGuidanceController");
    // Taken as a plain node because GuideView just switches it on and off; the finger and its end
    // points are plain nodes too, used for their positions.
    btn = fields.NodeRef("btn");
    empty = fields.ComponentRef<engine::RectTransform>("empty");
    slideFingerGroup = fields.ComponentRef<engine::CanvasGroup>("slideFingerGroup");
    slideFinger = fields.NodeRef("slideFinger");
    sfStartPos = fields.NodeRef("sfStartPos");
    sfEndPos = fields.NodeRef("sfEndPos");
}

} // namespace bb
