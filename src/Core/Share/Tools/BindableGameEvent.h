#pragma once

#include "Engine/Core/SceneEvent.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace bb {

// Events that a scene file can bind to component methods. They add nothing
// to the engine's scene event.
class BindableGameEvent : public engine::SceneEvent {};

// The same with arguments, for listeners set up in code.
template <class... Args>
class BindableGameEventOf {
public:
    void AddListener(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& listener : listeners) {
            listener(args...);
        }
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

class BindableIntEvent : public BindableGameEventOf<int32_t> {};

} // namespace bb
