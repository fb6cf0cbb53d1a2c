/*
 * Resolves the template's link and OK button nodes, which PrivacyView then binds its click
 * listeners to.
 */
#include "Core/View/UI/PrivacyView/PrivacyViewComponents.h"

#include "Engine/Assets/TemplateFields.h"

namespace bb {

void PrivacyViewComponents::Read(const engine::TemplateFields& fields) {
    serviceLink = fields.NodeRef("serviceLink");
    prevacyLink = fields.NodeRef("prevacyLink");
    okBtn = fields.NodeRef("okBtn");
}

} // namespace bb
