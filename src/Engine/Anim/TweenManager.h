#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class TweenCore;

// The running tweens, advanced once a frame in the animation phase by the
// frame's delta (they run on inactive nodes too, and from the first frame).
// A tween made during the pass starts in the next frame; killed and
// finished ones are dropped after the pass.
class TweenManager {
public:
    static void Add(std::shared_ptr<TweenCore> tween);
    static void Update(double delta);
    // Tweens that are still to run (not killed, not inside a sequence).
    static std::size_t ActiveCount();
    static void KillAll();

    static void ResetForTest();
};

} // namespace engine
