#pragma once

#include <functional>

namespace engine {

// The places in a frame where other engine modules plug in their work.
enum class FramePhase {
    Poll,            // 1: the front end feeds platform events and input
    FixedStep,       // 3: after the components' FixedUpdate, in each fixed step
    PointerDispatch, // 4: the UI event system
    Animation,       // 7: tweens, animators, particles, navigation
    LateUpdate,      // 8: after the components' LateUpdate (camera rig)
    Layout,          // 9: layout rebuild, world transforms
    Render,          // 10
};

// One frame of the game, the same for every front end:
//   1 poll  2 pause/quit delivery  3 fixed steps  4 pointer dispatch
//   5 Start and Update  6 coroutine continuations (scene loads first)
//   7 animation  8 LateUpdate  9 layout  10 render  11 deferred destruction
// After quit has been delivered no further frame runs.
class FrameLoop {
public:
    using Hook = std::function<void()>;

    // Hook ids are never reused, not even across ResetForTest, so a module
    // that installs itself on first use can tell whether its hook is still
    // there.
    static int AddHook(FramePhase phase, Hook hook);
    static void RemoveHook(int id);
    static bool HasHook(int id);

    // Runs a frame of `delta` seconds: the delta is clamped to 1/3 s, added
    // to the fixed-step accumulator, and a fixed step runs each time the
    // accumulator holds one. Returns false once the game has quit.
    static bool RunFrame(double delta);
    // The same with exactly `fixedSteps` fixed steps and no accumulator (the
    // headless "N frames per fixed step" mode).
    static bool RunFrame(double delta, int fixedSteps);

    // Notifications for the next frame's delivery step. Pause is delivered
    // only when it changes the state.
    static void RequestPause(bool paused);
    static void RequestQuit();
    static bool IsPaused();
    static bool HasQuit();
    static int LastFixedStepCount();

    static void ResetForTest();

private:
    static bool Run(double delta, int forcedFixedSteps);
};

} // namespace engine
