/*
 * Keeps component bindings and numbered listeners, and calls them from snapshots.
 */
#include "Engine/Core/SceneEvent.h"

#include <algorithm>

namespace engine {

int SceneEvent::AddListener(Listener listener) {
    // Ids count up and are not handed out again, so removing one twice does nothing.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneEvent::RemoveListener(int id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
        listeners_.end());
}

void SceneEvent::AddBinding(Ref<Component> target, Method method) {
    bindings_.push_back({target, std::move(method)});
}

void SceneEvent::Invoke() const {
    // Copies: a callee may add or remove listeners.
    const std::vector<Binding> bindings = bindings_;
    const auto listeners = listeners_;
    for (const Binding& b : bindings) {
        // Looked up just before the call, so a component destroyed by an earlier binding is
        // skipped.
        if (Component* target = b.target.Get()) {
            b.method(*target);
        }
    }
    for (const auto& l : listeners) {
        l.second();
    }
}

} // namespace engine
