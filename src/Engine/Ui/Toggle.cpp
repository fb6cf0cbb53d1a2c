/*
 * Holds an on/off state, shows it by enabling a graphic, and reports changes. Clicks and SetIsOn
 * share one path: store the state, update the graphic, run the listeners, then invoke the event,
 * so a listener that asks IsOn already sees the new state.
 */
#include "Engine/Ui/Toggle.h"

#include "Engine/Assets/TemplateFields.h"
#include "Engine/Ui/Graphic.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Setting the present state again ends here, so a listener may repeat it without starting
    // another round.
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    // Copied: a listener may add or remove listeners.
    const auto listeners = listeners_;
    // A listener removed during this round still gets this call, and one added waits for the next
    // change.
    for (const auto& [id, listener] : listeners) {
        listener(on);
    }
    onValueChanged_.Invoke();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

int Toggle::AddListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Toggle::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* graphic = graphic_.Get()) {
        graphic->SetEnabled(isOn_);
    }
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::Read(const TemplateFields& fields) {
    Selectable::Read(fields);
    // Written directly rather than through SetIsOn, so loading a template notifies nobody.
    isOn_ = fields.Bool("isOn", isOn_);
    graphic_ = fields.ComponentRef<Graphic>("graphic");
    fields.BindEvent("onValueChanged", onValueChanged_);
    ShowState();
}

} // namespace engine
