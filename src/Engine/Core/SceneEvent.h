#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <vector>

namespace engine {

// An event that a scene file can bind to methods of components (the way the
// start scene binds the asset loader's completion to the game's entry), and
// that code can listen to. Invoke calls the bindings whose component still
// exists, then the listeners, in the order they were added.
class SceneEvent {
public:
    using Listener = std::function<void()>;
    using Method = std::function<void(Component&)>;

    int AddListener(Listener listener);
    void RemoveListener(int id);
    void AddBinding(Ref<Component> target, Method method);

    void Invoke() const;
    std::size_t BindingCount() const { return bindings_.size(); }

private:
    struct Binding {
        Ref<Component> target;
        Method method;
    };
    std::vector<Binding> bindings_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

} // namespace engine
