#pragma once

#include "Engine/Core/Component.h"

namespace engine {

// Base of the widgets the player works (buttons, toggles): they act only
// while interactable, active and enabled, and while no canvas group above
// them turns interaction off.
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool IsInteractable() const;

    // "interactable".
    void Read(const TemplateFields& fields) override;

private:
    bool interactable_ = true;
};

} // namespace engine
