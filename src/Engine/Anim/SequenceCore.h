#pragma once

#include "Engine/Anim/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A timeline of tweens and callbacks, played as one tween. Each loop runs
// its items in the order they were added as the play head passes them: a
// tween from the moment the head reaches its start (it then takes its start
// values) to its end, a callback once when the head reaches its time
// (callbacks at 0 at the start of every loop). A new loop first rewinds the
// tweens to their start values. Items go in only before it first runs.
class SequenceCore final : public TweenCore {
public:
    // False (and nothing added) once the sequence has run or when the tween
    // cannot be taken (it has run, is killed, or belongs to a sequence).
    bool Add(double at, std::shared_ptr<TweenCore> tween);
    bool AddCallback(double at, std::function<void()> callback);
    bool AddInterval(double seconds);

    void GoTo(double time) override;
    void Rewind() override;
    void Release() override;

private:
    struct Item {
        double start = 0.0;
        double length = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    // Runs the items the head passes from `from` (exclusive; -1 at the start
    // of a loop) to `to` (inclusive), in this loop's time.
    void RunItems(double from, double to);

    std::vector<Item> items_;
    int loop_ = 0;
    double head_ = -1.0; // how far this loop has run; -1: not yet
};

} // namespace engine
