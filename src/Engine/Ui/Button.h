#pragma once

#include "Engine/Core/SceneEvent.h"
#include "Engine/Ui/PointerHandlers.h"
#include "Engine/Ui/Selectable.h"

namespace engine {

// A click list: a click on the button (or on a child of it that no nearer
// listener takes) runs it while the button is interactable.
//
// Template fields: "interactable", "onClick" (bindings, see
// TemplateFields::BindEvent).
class Button final : public Selectable, public PointerClickHandler {
public:
    SceneEvent& OnClick() { return onClick_; }
    // Runs the click list as a click would (when interactable).
    void Press();

    void OnPointerClick(const PointerEvent& event) override;
    void Read(const TemplateFields& fields) override;

private:
    SceneEvent onClick_;
};

} // namespace engine
