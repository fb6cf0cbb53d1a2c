/*
 * Keeps a process-wide list of callbacks, each paired with a number, and runs them in the order
 * they were added after asking for the field scene. Nothing here takes a lock, so adding, removing
 * and running belong on one thread.
 */
#include "Core/GameFlow/GameEngineLauncher.h"

#include "Engine/Core/SceneManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace bb {
namespace {

std::vector<std::pair<int, GameEngineLauncher::Callback>>& Callbacks() {
    // Allocated on first use and not destroyed at exit, so other static objects can still reach
    // the list while they are built or torn down.
    static auto* callbacks = new std::vector<std::pair<int, GameEngineLauncher::Callback>>();
    return *callbacks;
}

} // namespace

int GameEngineLauncher::AddOnInitialized(Callback callback) {
    static int nextId = 1;
    // Ids count up from 1 and are not reused after a removal: the first callback gets 1, the
    // second 2. An empty callback is accepted here but would throw when called.
    Callbacks().emplace_back(nextId, std::move(callback));
    return nextId++;
}

void GameEngineLauncher::RemoveOnInitialized(int id) {
    auto& list = Callbacks();
    // An unknown id removes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& c) { return c.first == id; }), list.end());
}

void GameEngineLauncher::OnInitialized() {
    engine::SceneManager::LoadScene("GameEngineField");
    // Runs over a copy, so a callback may add or remove entries without upsetting the loop. Such a
    // change counts from the next call on; one removed midway is still called this time.
    const auto callbacks = Callbacks();
    for (const auto& c : callbacks) {
        c.second();
    }
}

} // namespace bb
