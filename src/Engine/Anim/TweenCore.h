#pragma once

#include "Engine/Anim/Ease.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <memory>

namespace engine {

// The state of one tween: what the Tween handles share. A tween moves a
// value from where it is when it first runs (its start, taken once) to its
// end over its duration, once per loop; with loops it restarts from the
// start each time (-1: without end). Callbacks run behind the failure
// boundary; one that throws kills its tween.
//
// A killed tween never runs again and never calls back again, also when it
// is killed inside one of its own callbacks. A tween whose target or link
// has been destroyed is killed without completing.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Seconds of all loops (infinite with endless loops).
    double TotalDuration() const;
    // Moves the tween to `time` seconds from its start (loops included) and
    // runs its callbacks.
    virtual void GoTo(double time);
    // Back to the start values, without callbacks (for a restarting
    // sequence and for Restart).
    virtual void Rewind();
    // Whether the target and the link still exist.
    virtual bool Alive() const;
    void Kill(bool complete);
    // Drops the callbacks (and a sequence's items) of a tween that is done
    // with, so callbacks that hold handles to their own tween leave no cycle.
    virtual void Release();
    // Runs a callback; one that throws kills this tween.
    void Fire(const std::function<void()>& callback);

    double duration = 0.0;
    int loops = 1;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    Ref<Object> link;
    bool linked = false;

    bool killed = false;
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool nested = false; // owned by a sequence, which drives it
    double elapsed = 0.0;

protected:
    // Takes the start values; false when the target is gone.
    virtual bool Startup() { return true; }
    // Writes the value for an eased fraction; false when the target is gone.
    virtual bool Apply(float /*eased*/) { return true; }
};

} // namespace engine
