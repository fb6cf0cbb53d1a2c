/*
 * Wraps an action with zero, one or two bound arguments behind one base type, so a single list can
 * hold them all. The arguments are stored when the record is built and passed on at Invoke.
 * GlobalUpdateManager owns the records and invokes them when their time comes.
 */
#pragma once

#include <functional>
#include <utility>

namespace bb {

// A delayed-callback record.
class EventBase {
public:
    // Virtual because records are destroyed through EventBase pointers; the derived action and
    // arguments must be destroyed too.
    virtual ~EventBase() = default;
    virtual void Invoke() {}
};

// One action, run when the record fires (nothing when it is empty).
template <class... Args>
class GameEvent;

template <>
class GameEvent<> : public EventBase {
public:
    std::function<void()> action;

    explicit GameEvent(std::function<void()> action_) : action(std::move(action_)) {}
    void Invoke() override {
        if (action) {
            action();
        }
    }
};

template <class T>
class GameEvent<T> : public EventBase {
public:
    T obj;
    std::function<void(T)> objAction;

    GameEvent(std::function<void(T)> objAction_, T obj_) : obj(std::move(obj_)), objAction(std::move(objAction_)) {}
    void Invoke() override {
        if (objAction) {
            // The action takes T by value, so it gets a copy and the record keeps its own; a
            // move-only T does not fit.
            objAction(obj);
        }
    }
};

template <class T1, class T2>
class GameEvent<T1, T2> : public EventBase {
public:
    T1 obj1;
    T2 obj2;
    std::function<void(T1, T2)> objAction;

    GameEvent(std::function<void(T1, T2)> objAction_, T1 obj1_, T2 obj2_)
        : obj1(std::move(obj1_)), obj2(std::move(obj2_)), objAction(std::move(objAction_)) {}
    void Invoke() override {
        if (objAction) {
            objAction(obj1, obj2);
        }
    }
};

} // namespace bb
