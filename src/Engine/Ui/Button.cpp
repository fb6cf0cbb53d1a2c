/*
 * Sends pointer clicks and direct Press calls through one interactable check before the click list
 * is run.
 */
#include "Engine/Ui/Button.h"

#include "Engine/Assets/TemplateFields.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) {
        onClick_.Invoke();
    }
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    Press();
}

void Button::Read(const TemplateFields& fields) {
    Selectable::Read(fields);
    fields.BindEvent("onClick", onClick_);
}

} // namespace engine
