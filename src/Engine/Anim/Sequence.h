#pragma once

#include "Engine/Anim/Tween.h"

#include <functional>

namespace engine {

class SequenceCore;

// A tween made of other tweens, intervals and callbacks on one timeline
// (see SequenceCore for how it plays). The tweens handed to it are driven
// by it from then on: their own handles still read their state, but Play,
// Pause, Kill and loop settings on them do nothing.
//
//     Sequence::Create().AppendInterval(1.0f).AppendCallback([] { ... }).SetLoops(-1);
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // At `at` seconds; the timeline grows to hold it.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    explicit Sequence(Tween tween) : Tween(std::move(tween)) {}
    SequenceCore* Timeline() const;
};

} // namespace engine
