/*
 * Keeps the waiting casts in a sorted list and starts at most one per pass. OnUpdate does nothing
 * while `running` is set; otherwise Execute walks from the front and stops at the first task
 * ExecuteNode could start.
 */
#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/Tasks/ActionTaskQueue.h"

#include <algorithm>

namespace bb {

void ActionTaskQueue::RegisterTask(int32_t priority, std::function<void()> action, std::function<bool()> canExecute) {
    const auto later = std::find_if(queue.begin(), queue.end(),
                                    [priority](const ActionTask& task) { return task.priority > priority; });
    queue.insert(later, ActionTask{priority, std::move(canExecute), std::move(action)});
}

void ActionTaskQueue::OnUpdate() {
    if (!running) {
        Execute();
    }
}

void ActionTaskQueue::Execute() {
    for (auto node = queue.begin(); node != queue.end(); ++node) {
        if (ExecuteNode(node)) {
            return;
        }
    }
}

bool ActionTaskQueue::ExecuteNode(std::list<ActionTask>::iterator node) {
    if (node->canExecute && !node->canExecute()) {
        return false;
    }
    running = true;
    // The action leaves the list before it is called, so it may register tasks or call Complete
    // without touching a node still in use.
    const std::function<void()> action = std::move(node->action);
    queue.erase(node);
    if (action) {
        action();
    }
    return true;
}

} // namespace bb
