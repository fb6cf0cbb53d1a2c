#pragma once

#include <memory>
#include <new>

namespace bb {

// Base of the process-wide managers. The one T is built with T's default
// constructor on first use and is never destroyed, so no manager depends on
// the order of static destruction at exit.
//
//     class EventMgr : public Singleton<EventMgr> { ... };
//     EventMgr::Instance().Dispatch(...);
template <class T>
class Singleton {
public:
    static T& Instance() {
        // Built in static storage and never destroyed. T's default
        // constructor must be public.
        alignas(T) static unsigned char storage[sizeof(T)];
        static T* const instance = std::construct_at(reinterpret_cast<T*>(storage));
        return *instance;
    }

    // Tests only: replaces the manager with a freshly constructed one.
    // Anything still holding a reference to the old state sees the new one.
    static void ResetInstanceForTest() {
        T* instance = &Instance();
        std::destroy_at(instance);
        std::construct_at(instance);
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace bb
