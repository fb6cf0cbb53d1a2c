/*
 * Keeps one pointer's position and state, fed either by queued gesture steps or by immediate
 * calls. Both ways end in Set, which updates the engine's pointer and the remembered state
 * together.
 */
#include "autoplay/Finger.h"

#include "Engine/Core/Input.h"

namespace bb::autoplay {

void Finger::Tap(glm::vec2 at) {
    steps_.push_back({at, true, false});
    steps_.push_back({at, false, false});
}

void Finger::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    steps_.push_back({from, true, false});
    // With 4 steps from x = 0 to 100 the moves land on 25, 50, 75 and 100; with 0 steps the loop,
    // and so the division, is skipped.
    for (int i = 1; i <= steps; ++i) {
        steps_.push_back({from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), true, false});
    }
    steps_.push_back({to, false, false});
}

void Finger::Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        steps_.push_back({at_, held_, true});
    }
}

bool Finger::Play() {
    if (steps_.empty()) {
        return false;
    }
    const Step step = steps_.front();
    steps_.pop_front();
    if (!step.stay) {
        Set(step.at, step.held);
    }
    return true;
}

void Finger::Press(glm::vec2 at) {
    Set(at, true);
}

void Finger::MoveTo(glm::vec2 at) {
    Set(at, held_);
}

void Finger::Lift() {
    Set(at_, false);
}

void Finger::Set(glm::vec2 at, bool held) {
    at_ = at;
    held_ = held;
    engine::Input::SetPointer(at, held);
}

} // namespace bb::autoplay
