#pragma once

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named states, each playing a clip, with trigger transitions between them.
//
// - Play(state, layer, normalizedTime) switches to the state at that point of
//   its clip, also when it is the current state (it restarts).
// - A trigger stays set until a transition takes it: each animation step,
//   the first transition from the current state (or from any state) whose
//   trigger is set switches to its target state from the start and clears
//   that trigger.
// - A state whose clip does not loop holds its last frame at the end, or
//   goes on to its "next" state when it has one.
// - Time runs at speed x the state's speed; speed stays until changed.
// - Every (re-)activation resets it: the default state from the start,
//   speed 1, no triggers set. So a pooled copy comes back in its default
//   pose, not in its last user's.
// The pose of a new state or time shows at the next animation step; time
// runs from the step after.
//
// Template fields:
//     "default": "Idle",
//     "states": [{"name": "Idle", "clip": <clip object or clip asset name>, "speed": 1, "next": "Idle"}],
//     "transitions": [{"from": "Any", "trigger": "IsLoop", "to": "Loop"}]
// Without "default" the first state is the default.
class Animator final : public Component {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // may be null: no pose
        float speed = 1.0f;
        std::string next;
    };
    struct Transition {
        std::string from; // empty: any state
        std::string trigger;
        std::string to;
    };

    void AddState(State state);
    void AddTransition(Transition transition);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    bool HasState(std::string_view name) const { return Find(name) >= 0; }

    // Layer 0 (or -1, meaning the same) is the only layer. An unknown state
    // or layer is logged and changes nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(std::string_view name) const;
    // The hashes of the triggers set now, in the order they were set.
    const std::vector<int>& SetTriggers() const { return triggers_; }
    static int StringToHash(std::string_view name);

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // The current state's name (empty without states).
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    // Time in the state over the clip's length (past 1 after a loop).
    float NormalizedTime() const;

    // One animation step of `delta` seconds.
    void Step(float delta);
    // The animation phase: every active, enabled animator.
    static void UpdateAll(float delta);

    void OnEnable() override;
    void OnDisable() override;
    void Read(const TemplateFields& fields) override;

private:
    int Find(std::string_view name) const;
    void Enter(int state, float time);
    void TakeTransition();

    std::vector<State> states_;
    std::vector<Transition> transitions_;
    std::vector<int> transitionHashes_;
    std::vector<std::vector<Ref<Node>>> targets_; // a cache a state
    std::string defaultState_;
    std::vector<int> triggers_;
    int current_ = -1;
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool fresh_ = true; // the pose shows without time passing
};

} // namespace engine
