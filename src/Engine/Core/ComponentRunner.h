#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// The components that are active and enabled, in the order they became so,
// and the per-frame passes over them. Components enabled during a pass join
// the list at its end; ones disabled during a pass leave a hole that is closed
// when the pass ends.
class ComponentRunner {
public:
    static void Add(Component& component);
    static void Remove(Component& component);

    static void RunFixedUpdate();
    // Start for every live component that has not started, then Update for
    // every started one.
    static void RunStartAndUpdate();
    static void RunLateUpdate();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();

    static std::size_t LiveCount();

private:
    template <class F>
    static void ForEachLive(F&& visit);
    static void Compact();
};

} // namespace engine
