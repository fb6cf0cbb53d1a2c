#pragma once

#include "Core/Share/Tools/Lifetime.h"

#include <memory>
#include <type_traits>

namespace bb {

class CoreEvent;

namespace detail {

template <auto Method>
struct MethodTag {
    static constexpr char tag = 0;
};

template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)(CoreEvent&)> {
    using Class = C;
};

} // namespace detail

// A bus handler: one method bound to one target object. Two handlers are
// equal when they name the same target and the same method, so a listener
// unregisters with a freshly bound copy of what it registered.
//
//     auto h = EventHandler::Bind<&BattleView::OnUnitDie>(this);
//
// When the target reports a lifetime (see Lifetime.h), the handler is
// skipped once the target is gone, even if it was never unregistered. A
// target built on enable_shared_from_this must be owned by a shared_ptr
// before it registers.
class EventHandler {
public:
    EventHandler() = default;

    template <auto Method, class T>
    static EventHandler Bind(T* target) {
        using C = typename detail::MemberOf<decltype(Method)>::Class;
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the target's class");
        EventHandler h;
        C* object = target;
        h.target_ = static_cast<void*>(object);
        h.thunk_ = [](void* p, CoreEvent& e) { (static_cast<C*>(p)->*Method)(e); };
        h.method_ = &detail::MethodTag<Method>::tag;
        h.life_ = LifetimeOf(*target);
        h.guarded_ = !IsUnbound(h.life_);
        if constexpr (!ReportsLifetime<T> && requires { target->weak_from_this(); }) {
            h.unowned_ = !h.guarded_;
        }
        return h;
    }

    // A free function: void Function(CoreEvent&).
    template <void (*Function)(CoreEvent&)>
    static EventHandler Bind() {
        EventHandler h;
        h.thunk_ = [](void*, CoreEvent& e) { Function(e); };
        h.method_ = &detail::MethodTag<Function>::tag;
        return h;
    }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

    explicit operator bool() const { return thunk_ != nullptr; }
    // False once a target with a lifetime has been destroyed.
    bool IsAlive() const { return !guarded_ || !life_.expired(); }
    void operator()(CoreEvent& e) const { thunk_(target_, e); }

    const void* Target() const { return target_; }
    // A target that lives by its shared owners but has none yet: nothing
    // could tell when it is gone, so the bus refuses it.
    bool Unowned() const { return unowned_; }

private:
    friend class EventMgr;
    using Thunk = void (*)(void*, CoreEvent&);

    void* target_ = nullptr;
    Thunk thunk_ = nullptr;
    const void* method_ = nullptr;
    std::weak_ptr<const void> life_;
    bool guarded_ = false;
    bool unowned_ = false;
};

} // namespace bb
