/*
 * Turns an absolute time into one step of a tween. GoTo checks that the tween may still run,
 * starts it if needed, applies the eased value and then fires the callbacks. The killed flag is
 * tested between these stages, because a callback may set it.
 */
#include "Engine/Anim/TweenCore.h"

#include "Engine/Core/Guarded.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double TweenCore::TotalDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

bool TweenCore::Alive() const {
    return !linked || link.Get() != nullptr;
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (callback && !killed && !Guarded("tween callback", callback)) {
        killed = true;
    }
}

void TweenCore::GoTo(double time) {
    if (killed) {
        return;
    }
    if (!Alive()) {
        killed = true;
        return;
    }
    if (!started) {
        started = true;
        if (!Startup()) {
            killed = true;
            return;
        }
    }
    // The end is decided before the fmod, which would give the start there: with 2 seconds and 3
    // loops, time 5 gives fraction 0.5, but time 6 must give 1, not 0.
    const bool ends = loops >= 0 && time >= TotalDuration();
    float fraction = 1.0f;
    if (!ends && duration > 0.0) {
        const double inLoop = std::fmod(std::max(time, 0.0), duration);
        fraction = static_cast<float>(inLoop / duration);
    }
    if (!Apply(Evaluate(ease, fraction))) {
        killed = true;
        return;
    }
    Fire(onUpdate);
    if (ends && !complete && !killed) {
        // Set before the callback, so stepping the tween again from inside it cannot fire it
        // twice.
        complete = true;
        Fire(onComplete);
        if (!nested) {
            killed = true; // a finished tween is done with
        }
    }
}

void TweenCore::Rewind() {
    if (started && !killed && Alive()) {
        Apply(Evaluate(ease, 0.0f));
    }
    complete = false;
}

void TweenCore::Release() {
    onComplete = nullptr;
    onUpdate = nullptr;
}

void TweenCore::Kill(bool complete) {
    if (killed) {
        return;
    }
    if (complete && loops >= 0) {
        // Must come before killed is set, since GoTo ignores a killed tween.
        GoTo(TotalDuration());
    }
    killed = true;
}

} // namespace engine
