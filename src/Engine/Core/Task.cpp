/*
 * Decides what becomes of a task whose handle is dropped, and parks tasks that wait. The awaiters
 * register with TaskScheduler and, when resumed, turn its cancelled flag into an exception that
 * unwinds the coroutine.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TaskScheduler.h"

namespace engine {

void Task::ReportUnobserved(const std::exception_ptr& error) {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const TaskCancelled&) {
    } catch (const std::exception& e) {
        Log::Error(std::string("task failed: ") + e.what());
    } catch (...) {
        Log::Error("task failed: unknown exception");
    }
}

void Task::Release() {
    if (!handle_) {
        return;
    }
    promise_type& p = handle_.promise();
    // A finished coroutine stays suspended until its handle frees it here. An unfinished one is
    // marked detached and destroys itself at its end.
    if (p.done) {
        if (!p.observed) {
            ReportUnobserved(p.error);
        }
        handle_.destroy();
    } else {
        p.detached = true;
    }
    handle_ = {};
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    promise_ = &h.promise();
    TaskScheduler::WaitFrame(h, h.promise());
}

void NextFrame::await_resume() const {
    if (promise_ != nullptr && promise_->cancelled) {
        throw TaskCancelled();
    }
}

void WaitUntil::await_suspend(std::coroutine_handle<Task::promise_type> h) {
    promise_ = &h.promise();
    TaskScheduler::WaitFor(h, h.promise(), std::move(condition_));
}

void WaitUntil::await_resume() const {
    // The pointer is still null if the condition held at once and the task never suspended.
    if (promise_ != nullptr && promise_->cancelled) {
        throw TaskCancelled();
    }
}

} // namespace engine
