#pragma once

#include "Core/Logic/Battle/Skill/BattleKit/Core/Utils/Tasks/ActionTask.h"

#include <cstdint>
#include <functional>
#include <list>

namespace bb {

// A runner's casts waiting for permission, in ascending priority (equal
// priorities in registration order). Running a task sets `running`, which
// holds every other task back until Complete (or the runner) clears it.
class ActionTaskQueue {
public:
    void RegisterTask(int32_t priority, std::function<void()> action, std::function<bool()> canExecute);
    void OnUpdate();
    // Runs the first task that may run now, if any.
    void Execute();
    void Complete() { running = false; }

    const std::list<ActionTask>& Tasks() const { return queue; }

    bool running = false;

private:
    bool ExecuteNode(std::list<ActionTask>::iterator node);

    std::list<ActionTask> queue;
};

} // namespace bb
