#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneEvent.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/PointerHandlers.h"
#include "Engine/Ui/Selectable.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// An on/off switch: a click flips it while interactable. A change runs the
// value listeners with the new state, then the template bindings (which read
// IsOn). Its graphic (the check mark) is enabled exactly while it is on.
//
// Template fields: "interactable", "isOn", "graphic" (path of a node with a
// graphic), "onValueChanged" (bindings).
class Toggle final : public Selectable, public PointerClickHandler {
public:
    using Listener = std::function<void(bool)>;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    int AddListener(Listener listener);
    void RemoveListener(int id);
    SceneEvent& OnValueChanged() { return onValueChanged_; }

    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEvent& event) override;
    void Read(const TemplateFields& fields) override;

private:
    void ShowState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    SceneEvent onValueChanged_;
};

} // namespace engine
