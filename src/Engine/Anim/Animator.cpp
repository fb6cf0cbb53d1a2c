/*
 * Steps a small state machine and poses nodes from the current state's clip. Enabled animators sit
 * in a shared list that UpdateAll walks once a frame. Each step takes at most one transition,
 * moves the time on, applies the clip and then may go on to the next state. Every change of state
 * goes through Enter, which marks the pose fresh so that its first frame is shown before time
 * runs.
 */
#include "Engine/Anim/Animator.h"

#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Assets/TemplateFields.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Allocated once and never deleted, so components that are disabled while the program shuts down
// can still take themselves off the list.
std::vector<Animator*>& LiveList() {
    static auto* live = new std::vector<Animator*>();
    return *live;
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (char c : name) {
        // The cast makes bytes above 127 hash alike whether char is signed or not; the unsigned
        // product wraps by design.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::AddState(State state) {
    states_.push_back(std::move(state));
    // Each state has its own node cache at the same index, so both lists must grow together.
    targets_.emplace_back();
    if (current_ < 0) {
        current_ = 0;
    }
}

void Animator::AddTransition(Transition transition) {
    // Hashed before the move below, which may leave the trigger string empty. TakeTransition
    // relies on both lists sharing an index.
    transitionHashes_.push_back(StringToHash(transition.trigger));
    transitions_.push_back(std::move(transition));
}

int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : none;
}

void Animator::Enter(int state, float time) {
    current_ = state;
    time_ = time;
    fresh_ = true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0 && layer != -1) {
        Log::Warning("Animator on \"" + GetNode().Name() + "\" has no layer " + std::to_string(layer));
        return;
    }
    const int index = Find(state);
    if (index < 0) {
        Log::Warning("Animator on \"" + GetNode().Name() + "\" has no state \"" + std::string(state) + "\"");
        return;
    }
    const AnimationClip* clip = states_[static_cast<std::size_t>(index)].clip.get();
    // The fraction becomes seconds: 0.5 in a clip of 2 seconds starts at 1. A state without a clip
    // starts at 0.
    Enter(index, clip != nullptr ? normalizedTime * clip->Length() : 0.0f);
}

void Animator::SetTrigger(int hash) {
    // A trigger set twice is held once, so a single transition uses it up.
    if (std::find(triggers_.begin(), triggers_.end(), hash) == triggers_.end()) {
        triggers_.push_back(hash);
    }
}

void Animator::ResetTrigger(int hash) {
    triggers_.erase(std::remove(triggers_.begin(), triggers_.end(), hash), triggers_.end());
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), StringToHash(name)) != triggers_.end();
}

float Animator::NormalizedTime() const {
    if (current_ < 0) {
        return 0.0f;
    }
    const AnimationClip* clip = states_[static_cast<std::size_t>(current_)].clip.get();
    return clip != nullptr && clip->Length() > 0.0f ? time_ / clip->Length() : 0.0f;
}

// Transitions are tried in the order they were added, so an earlier "any state" entry wins over a
// later specific one. One whose target state does not exist is passed over and leaves its trigger
// set.
void Animator::TakeTransition() {
    const std::string& here = CurrentState();
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const Transition& t = transitions_[i];
        if (!t.from.empty() && t.from != here) {
            continue;
        }
        auto set = std::find(triggers_.begin(), triggers_.end(), transitionHashes_[i]);
        const int target = Find(t.to);
        if (set != triggers_.end() && target >= 0) {
            triggers_.erase(set);
            Enter(target, 0.0f);
            return;
        }
    }
}

void Animator::Step(float delta) {
    if (current_ < 0) {
        return;
    }
    // Taken before the time moves, so a trigger set since the last step shows the new state's
    // first frame in this one.
    TakeTransition();
    const State& state = states_[static_cast<std::size_t>(current_)];
    if (!fresh_) {
        // With a negative speed the time runs back and stops at 0.
        time_ = std::max(0.0f, time_ + delta * speed_ * state.speed);
    }
    fresh_ = false;
    const AnimationClip* clip = state.clip.get();
    if (clip == nullptr) {
        return;
    }
    const float length = clip->Length();
    float at = time_;
    bool ended = false;
    // Only the sampled time wraps: at 2.5 in a clip of 1 second the pose is taken at 0.5, while
    // time_ keeps 2.5 for NormalizedTime. A clip of length 0 takes the other branch, since fmod by
    // zero gives NaN, and counts as ended at once.
    if (clip->Loops() && length > 0.0f) {
        at = std::fmod(time_, length);
    } else if (time_ >= length) {
        at = length;
        ended = true;
    }
    // Applying a pose can switch nodes on and off, and through OnDisable and OnEnable change this
    // animator. The saved index tells whether the state is still the one that was posed.
    const int playing = current_;
    clip->Apply(GetNode(), at, targets_[static_cast<std::size_t>(playing)]);
    if (ended && !IsDestroyed() && current_ == playing && !state.next.empty()) {
        // A state that names itself as next just holds its last frame. Time beyond the end is
        // dropped: a clip of 0.5 seconds reached at 0.55 starts the next state at 0, not 0.05.
        if (const int next = Find(state.next); next >= 0 && next != playing) {
            Enter(next, 0.0f);
        }
    }
}

// An animator enabled during the pass is not in the copied list and gets its first step in the
// next one.
void Animator::UpdateAll(float delta) {
    // Handles: a pose may hide nodes, which ends animators during the pass.
    std::vector<Ref<Animator>> live(LiveList().begin(), LiveList().end());
    for (const Ref<Animator>& ref : live) {
        if (Animator* animator = ref.Get(); animator != nullptr && animator->IsActiveAndEnabled()) {
            animator->Step(delta);
        }
    }
}

void Animator::OnEnable() {
    // A default name that matches no state gives -1, and Step then does nothing until Play picks a
    // state.
    const int start = defaultState_.empty() ? (states_.empty() ? -1 : 0) : Find(defaultState_);
    current_ = start;
    time_ = 0.0f;
    fresh_ = true;
    speed_ = 1.0f;
    triggers_.clear();
    LiveList().push_back(this);
    AnimationSystem::EnsureInstalled();
}

void Animator::OnDisable() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Animator::Read(const TemplateFields& fields) {
    const nlohmann::json& json = fields.Json();
    if (auto it = json.find("states"); it != json.end()) {
        if (!it->is_array()) {
            fields.Fail("states", "expected a list of states");
        }
        for (const auto& s : *it) {
            // A missing name reads as null, so the one test catches both a missing name and one
            // that is not a string.
            if (!s.is_object() || !s.value("name", nlohmann::json()).is_string()) {
                fields.Fail("states", "each state needs a \"name\"");
            }
            State state;
            state.name = s["name"].get<std::string>();
            state.speed = s.value("speed", 1.0f);
            state.next = s.value("next", std::string());
            if (auto clip = s.find("clip"); clip != s.end()) {
                try {
                    state.clip =
                        AnimationClip::FromField(*clip, state.name, "Animator on \"" + GetNode().Name() + "\"");
                } catch (const std::exception& e) {
                    fields.Fail("states", e.what());
                }
            }
            AddState(std::move(state));
        }
    }
    if (auto it = json.find("transitions"); it != json.end()) {
        if (!it->is_array()) {
            fields.Fail("transitions", "expected a list of transitions");
        }
        for (const auto& t : *it) {
            if (!t.is_object() || !t.value("trigger", nlohmann::json()).is_string() ||
                !t.value("to", nlohmann::json()).is_string()) {
                fields.Fail("transitions", "each transition needs a \"trigger\" and a \"to\"");
            }
            std::string from = t.value("from", std::string());
            // "Any" is stored as an empty string, the form TakeTransition matches against every
            // state.
            AddTransition({from == "Any" ? std::string() : std::move(from), t["trigger"].get<std::string>(),
                           t["to"].get<std::string>()});
        }
    }
    // Read after the states, because the name is looked up among them.
    defaultState_ = fields.String("default", defaultState_);
    if (!defaultState_.empty() && Find(defaultState_) < 0) {
        fields.Fail("default", "no state of that name");
    }
}

} // namespace engine
