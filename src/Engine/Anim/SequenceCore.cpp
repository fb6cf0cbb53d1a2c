/*
 * Keeps tweens and callbacks with their start times and plays them as one tween. The Add methods
 * fill the list and stretch the duration until the sequence starts. GoTo then splits the time into
 * loops and hands each stretch to RunItems, which moves the child tweens and fires callbacks.
 * head_ marks how far the current loop has played.
 */
#include "Engine/Anim/SequenceCore.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween) {
    if (started || killed || !tween || tween->started || tween->killed || tween->nested || tween.get() == this) {
        Log::Warning("a sequence takes only tweens that have not run, and only before it runs");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("a tween with endless loops plays its loop once inside a sequence");
        // An endless tween has no finite total, so this must come before its length is taken
        // below.
        tween->loops = 1;
    }
    tween->nested = true;
    const double length = tween->TotalDuration();
    items_.push_back({std::max(at, 0.0), length, std::move(tween), nullptr});
    // A tween of 2 seconds put at 0.5 on a timeline of 1 second stretches it to 2.5; one that fits
    // inside leaves it alone.
    duration = std::max(duration, std::max(at, 0.0) + length);
    return true;
}

bool SequenceCore::AddCallback(double at, std::function<void()> callback) {
    if (started || killed) {
        Log::Warning("a sequence takes items only before it runs");
        return false;
    }
    items_.push_back({std::max(at, 0.0), 0.0, nullptr, std::move(callback)});
    duration = std::max(duration, std::max(at, 0.0));
    return true;
}

bool SequenceCore::AddInterval(double seconds) {
    if (started || killed) {
        Log::Warning("a sequence takes items only before it runs");
        return false;
    }
    duration += std::max(seconds, 0.0);
    return true;
}

void SequenceCore::RunItems(double from, double to) {
    // Items run in the order they were added, not by start time. A callback may kill the sequence,
    // hence the check on each round.
    for (const Item& item : items_) {
        if (killed) {
            return;
        }
        if (!item.tween) {
            // The stretch excludes its start and includes its end, so a callback on the boundary
            // of two frames fires once.
            if (item.start > from && item.start <= to) {
                Fire(item.callback);
            }
            continue;
        }
        const double end = item.start + item.length;
        if (to >= item.start && from < end) {
            // The child gets its own time, capped at its length: starting at 1 with length 0.5, a
            // move from 0.9 to 1.7 sends it to 0.5. Once head_ reaches its end it is left alone
            // until the next loop.
            item.tween->GoTo(std::min(to, end) - item.start);
        }
    }
}

void SequenceCore::GoTo(double time) {
    if (killed) {
        return;
    }
    if (!Alive()) {
        killed = true;
        return;
    }
    started = true;
    bool finished = false;
    // One long frame can cross several loops: with a duration of 1, going from 0 to 2.3 plays two
    // whole loops and then up to 0.3.
    for (;;) {
        const double inLoop = time - duration * loop_;
        const double to = std::min(inLoop, duration);
        RunItems(head_, to);
        if (killed) {
            return;
        }
        head_ = to;
        if (inLoop < duration) {
            break;
        }
        ++loop_;
        if (loops >= 0 && loop_ >= loops) {
            finished = true;
            break;
        }
        // Rewound in reverse, so the item added first is rewound last.
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            if (it->tween) {
                it->tween->Rewind();
            }
        }
        // Below zero, so that callbacks at time 0 fall inside the next stretch and fire again.
        head_ = -1.0;
        if (duration <= 0.0) {
            break; // an empty timeline loops once a frame
        }
    }
    Fire(onUpdate);
    if (finished && !complete && !killed) {
        complete = true;
        Fire(onComplete);
        // A nested sequence is left unkilled, because its parent may rewind and play it again.
        if (!nested) {
            killed = true;
        }
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->Release();
        }
    }
    // Drops the held tweens and callbacks, along with whatever the callbacks captured.
    items_.clear();
}

void SequenceCore::Rewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween) {
            it->tween->Rewind();
        }
    }
    // Clearing the loop count, position and completion lets a parent's next loop play this
    // sequence afresh.
    loop_ = 0;
    head_ = -1.0;
    complete = false;
}

} // namespace engine
