#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace bb {

// The common core of the battle's state machines: the states of one unit kind
// in a map by state-type id, and the current one. A switch looks the state up,
// asks the kind's guard (skipped for the very first state), then runs the old
// state's ExitState and the new one's EnterState. There is no same-state test:
// switching to the current state exits and enters it again.
//
// State must have EnterState(), ExitState(), Update() and a bool IsUpdateEnable.
template <class State>
class StateTable {
public:
    void Add(int32_t id, std::unique_ptr<State> state) { states_[id] = std::move(state); }

    State* Find(int32_t id) const {
        auto it = states_.find(id);
        return it == states_.end() ? nullptr : it->second.get();
    }

    State* Current() const { return current_; }

    // Calls f(id, state) for every state in id order.
    template <class F>
    void ForEach(F&& f) {
        for (auto& [id, state] : states_) {
            f(id, *state);
        }
    }

    // guard(state) decides whether a unit that already has a state may enter
    // this one. False when the id has no state or the guard refuses.
    template <class Guard>
    bool Switch(int32_t id, Guard&& guard) {
        State* next = Find(id);
        if (next == nullptr) {
            return false;
        }
        if (current_ != nullptr && !guard(*next)) {
            return false;
        }
        if (current_ != nullptr) {
            current_->ExitState();
        }
        current_ = next;
        next->EnterState();
        return true;
    }

    void Update() {
        if (current_ != nullptr && current_->IsUpdateEnable) {
            current_->Update();
        }
    }

    // The current state's exit, then no current state.
    void Release() {
        if (current_ != nullptr) {
            current_->ExitState();
            current_ = nullptr;
        }
    }

private:
    std::map<int32_t, std::unique_ptr<State>> states_;
    State* current_ = nullptr;
};

} // namespace bb
