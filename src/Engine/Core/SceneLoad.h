#pragma once

#include "Engine/Core/Task.h"

#include <memory>
#include <string>

namespace engine {

// An asynchronous scene load in progress. Await it in a task to go on once
// the new scene has replaced the old one.
class SceneLoad {
public:
    struct State {
        std::string sceneName;
        int64_t dueFrame = 0; // in frames started
        bool done = false;
        bool succeeded = false;
    };

    explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}

    const std::string& SceneName() const { return state_->sceneName; }
    bool IsDone() const { return state_->done; }
    bool Succeeded() const { return state_->succeeded; }

    WaitUntil operator co_await() const {
        return WaitUntil([state = state_] { return state->done; });
    }

private:
    std::shared_ptr<State> state_;
};

} // namespace engine
