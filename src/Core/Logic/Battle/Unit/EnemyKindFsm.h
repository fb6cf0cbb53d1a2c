#pragma once

#include "Core/Logic/Battle/Unit/StateTable.h"

#include <cstdint>
#include <memory>

namespace bb {

// The state machine of an enemy kind, as the monster's: switches are guarded
// by the kind's Guard once a first state is current; a refused switch
// changes nothing and reports nothing. The kind's Init adds its states and
// then calls Start.
template <class Host, class State, class StateTypeT, bool (*Guard)(const State&, const Host&)>
class EnemyKindFsm {
public:
    bool SwitchState(StateTypeT stateType) {
        return states.Switch(static_cast<int32_t>(stateType),
                             [this](const State& state) { return Guard(state, *host); });
    }
    State* CurrentState() const { return states.Current(); }
    State* GetState(StateTypeT stateType) const { return states.Find(static_cast<int32_t>(stateType)); }
    bool IsIn(StateTypeT stateType) const {
        const State* current = states.Current();
        return current != nullptr && current->StateType() == stateType;
    }
    void Update() { states.Update(); }
    void Release() { states.Release(); }

protected:
    void Add(StateTypeT stateType, std::unique_ptr<State> state) {
        states.Add(static_cast<int32_t>(stateType), std::move(state));
    }
    // Starts every state (host, OnInit).
    void Start(Host* owner) {
        host = owner;
        states.ForEach([owner](int32_t, State& state) { state.Init(owner); });
    }

private:
    StateTable<State> states;
    Host* host = nullptr;
};

} // namespace bb
