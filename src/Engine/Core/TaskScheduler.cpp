/*
 * Parks suspended tasks in one shared list and resumes them from the frame loop. Each wait is
 * stamped with the count of frames started, and RunContinuations considers it once BeginFrame has
 * raised that count. Cancelling means setting the flag before resuming, so the awaiter throws
 * inside the task.
 */
#include "Engine/Core/TaskScheduler.h"

#include "Engine/Core/Guarded.h"
#include "Engine/Core/Task.h"

#include <vector>

namespace engine {
namespace {

struct Waiting {
    std::coroutine_handle<> handle;
    TaskPromiseBase* promise;
    int64_t startedAt;               // frames started when the wait began
    std::function<bool()> condition; // empty: wait for the frame only
};

std::vector<Waiting>& List() {
    static std::vector<Waiting>* list = new std::vector<Waiting>();
    return *list;
}

int64_t& Started() {
    static int64_t started = 0;
    return started;
}

} // namespace

void TaskScheduler::WaitFrame(std::coroutine_handle<> handle, TaskPromiseBase& promise) {
    List().push_back({handle, &promise, Started(), {}});
}

void TaskScheduler::WaitFor(std::coroutine_handle<> handle, TaskPromiseBase& promise, std::function<bool()> condition) {
    List().push_back({handle, &promise, Started(), std::move(condition)});
}

void TaskScheduler::BeginFrame() {
    ++Started();
}
int64_t TaskScheduler::FramesStarted() {
    return Started();
}

void TaskScheduler::RunContinuations() {
    const int64_t started = Started();
    // Taken out of the shared list first, because resumed tasks may append new waits to it during
    // the loop.
    std::vector<Waiting> current = std::move(List());
    List().clear();
    std::vector<Waiting> still;
    for (Waiting& w : current) {
        bool ready = false;
        if (w.promise->OwnerGone()) {
            w.promise->cancelled = true;
            ready = true;
        } else if (started > w.startedAt) {
            if (!w.condition) {
                ready = true;
            } else if (!Guarded("WaitUntil condition", [&] { ready = w.condition(); })) {
                // A condition that throws can never be met: end the task.
                w.promise->cancelled = true;
                ready = true;
            }
        }
        if (ready) {
            // The coroutine may free itself while it runs, so the promise must not be touched
            // after this.
            w.handle.resume();
        } else {
            still.push_back(std::move(w));
        }
    }
    // Tasks that waited again during this phase were appended meanwhile.
    std::vector<Waiting>& list = List();
    // Unmet waits go back in front, which keeps older waits ahead of newer ones.
    list.insert(list.begin(), std::make_move_iterator(still.begin()), std::make_move_iterator(still.end()));
}

void TaskScheduler::CancelAll() {
    Started() = 0;
    // Repeats because a task may start another wait while it unwinds.
    while (!List().empty()) {
        std::vector<Waiting> current = std::move(List());
        List().clear();
        for (Waiting& w : current) {
            w.promise->cancelled = true;
            w.handle.resume();
        }
    }
}

std::size_t TaskScheduler::WaitingCount() {
    return List().size();
}

} // namespace engine
