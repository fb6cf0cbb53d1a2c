/*
 * Keeps the list of top-level tweens and steps them once per update. Add may be called from a
 * callback during the pass, so the pass works on a fixed count and removal waits until it is over.
 */
#include "Engine/Anim/TweenManager.h"

#include "Engine/Anim/AnimationSystem.h"
#include "Engine/Anim/TweenCore.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<std::shared_ptr<TweenCore>>& List() {
    // Never deleted, so the list stays usable while other static objects are destroyed at exit.
    static auto* list = new std::vector<std::shared_ptr<TweenCore>>();
    return *list;
}

bool Gone(const std::shared_ptr<TweenCore>& t) {
    return t->killed || t->nested;
}

// Takes the finished tweens out; a nested one lives on in its sequence.
void Drop(std::vector<std::shared_ptr<TweenCore>>& list) {
    auto gone = std::stable_partition(list.begin(), list.end(), [](const auto& t) { return !Gone(t); });
    std::vector<std::shared_ptr<TweenCore>> dropped(std::make_move_iterator(gone), std::make_move_iterator(list.end()));
    list.erase(gone, list.end());
    // Released only after the list is consistent again, because destroying callbacks can run
    // destructors that use tweens.
    for (const auto& t : dropped) {
        if (!t->nested) {
            t->Release();
        }
    }
}

} // namespace

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    List().push_back(std::move(tween));
    AnimationSystem::EnsureInstalled();
}

void TweenManager::Update(double delta) {
    auto& list = List();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the core, not to its slot in the list: a callback that adds a tween may
        // reallocate the list, but the core stays put.
        TweenCore& t = *list[i];
        if (Gone(list[i])) {
            continue;
        }
        if (!t.Alive()) {
            t.killed = true;
        } else if (t.playing) {
            t.elapsed += delta;
            t.GoTo(t.elapsed);
        }
    }
    Drop(list);
}

std::size_t TweenManager::ActiveCount() {
    const auto& list = List();
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& t) { return !Gone(t); }));
}

void TweenManager::KillAll() {
    for (const auto& t : List()) {
        t->killed = true;
    }
}

void TweenManager::ResetForTest() {
    KillAll();
    Drop(List());
}

} // namespace engine
