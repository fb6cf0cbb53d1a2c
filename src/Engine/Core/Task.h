#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Ends a task whose owner was destroyed while it waited. Tasks swallow it;
// it is never reported as an error.
class TaskCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "task cancelled"; }
};

inline void BindTarget(const Object*) {}

struct TaskPromiseBase {
    Ref<Object> owner;
    bool bound = false;     // the task stops once `owner` is gone
    bool cancelled = false; // set by the scheduler before its last resume
    bool detached = false;  // nobody holds the Task: the frame frees itself
    bool done = false;
    bool observed = false; // the result was taken by an awaiting task
    std::exception_ptr error;
    std::coroutine_handle<> continuation;
    TaskPromiseBase* awaiter = nullptr; // the task awaiting this one

    // This task's owner, or that of a task awaiting it, is gone.
    bool OwnerGone() const {
        for (const TaskPromiseBase* p = this; p != nullptr; p = p->awaiter) {
            if (p->bound && !p->owner) {
                return true;
            }
        }
        return false;
    }
};

// A C++20 coroutine task on the main thread. It starts at once and runs until
// its first wait:
//     co_await NextFrame();            resumes in the next frame
//     co_await WaitUntil(predicate);   polled once per frame; goes on at once if already true
//     co_await SceneManager::LoadSceneAsync("Battle");
//     co_await otherTask;              resumes when it ends; rethrows its exception
// Continuations run in the frame's coroutine phase.
//
// A task that is a member function of a scene object (a component) is bound
// to it: once the object is destroyed, the task ends at its next wait
// (BindTo binds any other task). Dropping the Task handle lets it run on
// (fire and forget); an exception nobody awaits is written to the error log.
class [[nodiscard]] Task {
public:
    struct promise_type : TaskPromiseBase {
        promise_type() = default;
        // A member function of a scene object: bound to that object. (The
        // test is written as a conversion so that a lambda, whose closure
        // type is still incomplete here, simply does not match.)
        template <class Self, class... Args>
        requires requires(Self& self) { BindTarget(&self); }
        explicit promise_type(Self& self, Args&&...) {
            owner = Ref<Object>(const_cast<Object*>(static_cast<const Object*>(&self)));
            bound = true;
        }
        template <class First, class... Args>
        explicit promise_type(First&&, Args&&...) {}

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    promise_type& p = h.promise();
                    p.done = true;
                    if (p.continuation) {
                        return p.continuation;
                    }
                    if (p.detached) {
                        ReportUnobserved(p.error);
                        h.destroy();
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsDone() const { return !handle_ || handle_.promise().done; }
    // Stops the task at its next wait once `owner` is destroyed.
    Task& BindTo(Object& owner) {
        if (handle_) {
            handle_.promise().owner = Ref<Object>(&owner);
            handle_.promise().bound = true;
        }
        return *this;
    }
    // Lets the task run on by itself.
    void Detach() { Release(); }

    auto operator co_await() noexcept {
        struct Awaiter {
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return !child || child.promise().done; }
            void await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
                promise_type& c = child.promise();
                c.continuation = parent;
                c.awaiter = &parent.promise();
            }
            void await_resume() {
                if (child) {
                    child.promise().observed = true;
                    if (child.promise().error) {
                        std::rethrow_exception(child.promise().error);
                    }
                }
            }
        };
        return Awaiter{handle_};
    }

    // Writes a task's failure to the error log (a cancellation is not one).
    static void ReportUnobserved(const std::exception_ptr& error);

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    void Release();

    std::coroutine_handle<promise_type> handle_;
};

// co_await NextFrame(): resumes in the coroutine phase of the next frame.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const;

private:
    TaskPromiseBase* promise_ = nullptr;
};

// co_await WaitUntil(pred): goes on at once when pred() holds, else polls it
// once per frame in the coroutine phase.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool await_ready() const { return condition_(); }
    void await_suspend(std::coroutine_handle<Task::promise_type> h);
    void await_resume() const;

private:
    std::function<bool()> condition_;
    TaskPromiseBase* promise_ = nullptr;
};

} // namespace engine
