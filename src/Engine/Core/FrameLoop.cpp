/*
 * Drives one frame through a fixed sequence of engine passes and registered hooks, keeping its
 * state in one process-wide LoopState. Both RunFrame overloads end in Run, which polls first, then
 * delivers pause and quit requests, then advances time and the remaining phases. Requests are
 * stored until that delivery step, so one made later in a frame waits for the next frame.
 */
#include "Engine/Core/FrameLoop.h"

#include "Engine/Core/ComponentRunner.h"
#include "Engine/Core/Destruction.h"
#include "Engine/Core/Guarded.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct HookEntry {
    int id;
    FramePhase phase;
    FrameLoop::Hook hook;
};

struct LoopState {
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    double accumulator = 0.0;
    std::vector<bool> pauseRequests;
    bool quitRequested = false;
    bool paused = false;
    bool quit = false;
    int lastFixedSteps = 0;
};

LoopState& State() {
    static LoopState* state = new LoopState();
    return *state;
}

void RunHooks(FramePhase phase) {
    // Copied: a hook may add or remove hooks.
    std::vector<FrameLoop::Hook> due;
    // Since the list is copied, a hook removed by an earlier hook of this phase still runs this
    // once, and one added now waits for the phase's next run.
    for (const HookEntry& e : State().hooks) {
        if (e.phase == phase) {
            due.push_back(e.hook);
        }
    }
    for (const FrameLoop::Hook& hook : due) {
        Guarded("frame hook", hook);
    }
}

void FixedStep() {
    Time::BeginFixedStep();
    ComponentRunner::RunFixedUpdate();
    RunHooks(FramePhase::FixedStep);
    Time::EndFixedStep();
}

} // namespace

int FrameLoop::AddHook(FramePhase phase, Hook hook) {
    const int id = State().nextHookId++;
    State().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::RemoveHook(int id) {
    auto& hooks = State().hooks;
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const HookEntry& e) { return e.id == id; }),
                hooks.end());
}

bool FrameLoop::HasHook(int id) {
    const auto& hooks = State().hooks;
    return std::any_of(hooks.begin(), hooks.end(), [id](const HookEntry& e) { return e.id == id; });
}

bool FrameLoop::RunFrame(double delta) {
    return Run(delta, -1);
}
bool FrameLoop::RunFrame(double delta, int fixedSteps) {
    // Negative counts become 0, because Run takes a negative value as the sign to use the
    // accumulator.
    return Run(delta, std::max(0, fixedSteps));
}

bool FrameLoop::Run(double delta, int forcedFixedSteps) {
    LoopState& s = State();
    if (s.quit) {
        return false;
    }
    TaskScheduler::BeginFrame();
    RunHooks(FramePhase::Poll);

    // The requests are taken out first, so one made during a broadcast lands in the fresh list.
    // Order is kept: from the running state, true, true, false broadcasts one pause and one
    // resume.
    for (bool paused : std::exchange(s.pauseRequests, {})) {
        if (paused != s.paused) {
            s.paused = paused;
            ComponentRunner::BroadcastPause(paused);
        }
    }
    if (s.quitRequested) {
        // Set before the broadcast, so HasQuit is already true inside the quit callbacks.
        s.quit = true;
        ComponentRunner::BroadcastQuit();
        return false;
    }

    const double clamped = std::clamp(delta, 0.0, Time::kMaxFrameDelta);
    Time::BeginFrame(static_cast<float>(clamped));
    int steps = 0;
    if (forcedFixedSteps >= 0) {
        for (; steps < forcedFixedSteps; ++steps) {
            FixedStep();
        }
    } else {
        s.accumulator += clamped;
        const double step = Time::FixedDeltaTime();
        // The remainder carries over: with a step of 0.02 s, a 0.05 s frame runs two steps and
        // leaves about 0.01 s for the next one.
        while (s.accumulator >= step) {
            s.accumulator -= step;
            FixedStep();
            ++steps;
        }
    }
    s.lastFixedSteps = steps;

    RunHooks(FramePhase::PointerDispatch);
    ComponentRunner::RunStartAndUpdate();
    SceneManager::RunPendingLoads();
    TaskScheduler::RunContinuations();
    RunHooks(FramePhase::Animation);
    ComponentRunner::RunLateUpdate();
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);
    // Freeing comes after rendering, so objects marked during the frame stay in memory for all
    // earlier phases.
    Destruction::Flush();
    Time::EndFrame();
    return true;
}

void FrameLoop::RequestPause(bool paused) {
    State().pauseRequests.push_back(paused);
}
void FrameLoop::RequestQuit() {
    State().quitRequested = true;
}
bool FrameLoop::IsPaused() {
    return State().paused;
}
bool FrameLoop::HasQuit() {
    return State().quit;
}
int FrameLoop::LastFixedStepCount() {
    return State().lastFixedSteps;
}

void FrameLoop::ResetForTest() {
    const int nextHookId = State().nextHookId;
    State() = LoopState{};
    State().nextHookId = nextHookId;
}

} // namespace engine
