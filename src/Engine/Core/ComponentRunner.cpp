/*
 * Keeps live components in one list and walks it for each kind of callback. Each component stores
 * its own index, so removal needs no search. Removal leaves a null slot, and slots close up only
 * when no pass is running, since moving items would make a running pass skip some.
 */
#include "Engine/Core/ComponentRunner.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/Guarded.h"

namespace engine {
namespace {

struct RunList {
    std::vector<Component*> items;
    std::size_t holes = 0;
    // Passes may nest; only the end of the outermost one compacts.
    int passDepth = 0;
};

RunList& List() {
    static RunList* list = new RunList();
    return *list;
}

} // namespace

void ComponentRunner::Add(Component& component) {
    RunList& list = List();
    component.runIndex_ = static_cast<int>(list.items.size());
    list.items.push_back(&component);
}

void ComponentRunner::Remove(Component& component) {
    if (component.runIndex_ < 0) {
        return;
    }
    RunList& list = List();
    list.items[static_cast<std::size_t>(component.runIndex_)] = nullptr;
    component.runIndex_ = -1;
    ++list.holes;
    if (list.passDepth == 0) {
        Compact();
    }
}

void ComponentRunner::Compact() {
    RunList& list = List();
    if (list.holes == 0) {
        return;
    }
    std::size_t out = 0;
    for (Component* c : list.items) {
        if (c != nullptr) {
            // Order is kept and indexes follow: A, null, C becomes A, C, and C's index goes from 2
            // to 1.
            c->runIndex_ = static_cast<int>(out);
            list.items[out++] = c;
        }
    }
    list.items.resize(out);
    list.holes = 0;
}

template <class F>
void ComponentRunner::ForEachLive(F&& visit) {
    RunList& list = List();
    ++list.passDepth;
    // Indexing, not iterators: callbacks may append to the list.
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        // A destroyed component can still be listed until its teardown, but gets no more
        // callbacks.
        if (c != nullptr && !c->IsDestroyed()) {
            visit(*c);
        }
    }
    if (--list.passDepth == 0) {
        Compact();
    }
}

void ComponentRunner::RunFixedUpdate() {
    ForEachLive([](Component& c) {
        // Fixed steps can come before a new component's first frame; it waits until Start has run.
        if (c.started_) {
            Guarded("FixedUpdate", [&] { c.FixedUpdate(); });
        }
    });
}

void ComponentRunner::RunStartAndUpdate() {
    ForEachLive([](Component& c) {
        if (!c.started_) {
            // Set before the call, so a Start that throws is not repeated.
            c.started_ = true;
            Guarded("Start", [&] { c.Start(); });
        }
    });
    // A second pass, so every Start of the first has run before any Update. A component enabled
    // during a Start joins the first pass and updates in this frame; one enabled during an Update
    // starts in the next.
    ForEachLive([](Component& c) {
        if (c.started_) {
            Guarded("Update", [&] { c.Update(); });
        }
    });
}

void ComponentRunner::RunLateUpdate() {
    ForEachLive([](Component& c) {
        if (c.started_) {
            Guarded("LateUpdate", [&] { c.LateUpdate(); });
        }
    });
}

void ComponentRunner::BroadcastPause(bool paused) {
    // Unlike the update passes, this also reaches components that have not started.
    ForEachLive([paused](Component& c) { Guarded("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void ComponentRunner::BroadcastQuit() {
    ForEachLive([](Component& c) { Guarded("OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

std::size_t ComponentRunner::LiveCount() {
    // Holes are subtracted so the count is right in the middle of a pass too.
    return List().items.size() - List().holes;
}

} // namespace engine
