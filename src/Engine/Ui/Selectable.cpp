/*
 * Lets a widget act only when its own flag, its active and enabled state and the canvas group
 * check all agree.
 */
#include "Engine/Ui/Selectable.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Node.h"
#include "Engine/Ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetNode());
}

void Selectable::Read(const TemplateFields& fields) {
    interactable_ = fields.Bool("interactable", interactable_);
}

} // namespace engine
