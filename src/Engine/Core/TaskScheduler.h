#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

struct TaskPromiseBase;

// The waiting coroutine tasks and the frame phase that resumes them. A task
// whose owner is gone is resumed once more in cancelled state, so that its
// chain unwinds (destructors run) and ends quietly.
class TaskScheduler {
public:
    static void WaitFrame(std::coroutine_handle<> handle, TaskPromiseBase& promise);
    static void WaitFor(std::coroutine_handle<> handle, TaskPromiseBase& promise, std::function<bool()> condition);

    // Called as each frame begins. A wait that begins during frame k (or
    // between frame k-1 and frame k) ends no earlier than frame k+1 (frame k).
    static void BeginFrame();
    static int64_t FramesStarted();

    // The coroutine phase: resumes every task whose frame has come or whose
    // condition now holds. Tasks that wait again wait for a later frame.
    static void RunContinuations();
    // Ends every waiting task (cancelled), e.g. at shutdown or between tests.
    static void CancelAll();
    static std::size_t WaitingCount();
};

} // namespace engine
