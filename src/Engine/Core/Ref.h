#pragma once

#include "Engine/Core/Object.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace engine {

// Thrown when code follows a handle whose object is gone. The frame loop
// catches it at the callback boundary like any other failure.
class DeadReference : public std::logic_error {
public:
    DeadReference() : std::logic_error("used a handle to a destroyed object") {}
};

// A generation-checked handle to a scene object. It reads null as soon as the
// object is destroyed and never dangles; hold these across frames, never raw
// pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr && !object->IsDestroyed()) {
            slot_ = object->Slot();
            generation_ = object->Generation();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or null once it has been destroyed.
    T* Get() const { return static_cast<T*>(Object::Resolve(slot_, generation_)); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = Get();
        if (object == nullptr) {
            throw DeadReference();
        }
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }

    // Handles are equal when they name the same object (two handles to
    // different destroyed objects are not equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    std::size_t Hash() const { return (static_cast<std::size_t>(slot_) << 32) ^ generation_; }

private:
    template <class U>
    friend class Ref;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const { return ref.Hash(); }
};
