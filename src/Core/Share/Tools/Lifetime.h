#pragma once

#include <concepts>
#include <memory>

namespace bb {

// A token that an object carries so that callbacks bound to it can tell
// whether it still exists. Copies get a token of their own: a copied object
// is a different owner.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<const void> Watch() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// An object that can report its lifetime: a member Lifetime() returning a
// weak handle that expires when the object is destroyed.
template <class T>
concept ReportsLifetime = requires(const T& t) {
    { t.Lifetime() } -> std::convertible_to<std::weak_ptr<const void>>;
};

// True when the weak handle was never bound to any owner (as opposed to one
// whose owner has gone).
inline bool IsUnbound(const std::weak_ptr<const void>& w) {
    const std::weak_ptr<const void> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}

// The lifetime handle of an object, when it has one: its Lifetime() member,
// or its shared owner when it derives from enable_shared_from_this and is
// owned by a shared_ptr. Empty otherwise (the object is taken to outlive its
// callbacks, as process-wide managers do).
template <class T>
std::weak_ptr<const void> LifetimeOf(const T& object) {
    if constexpr (ReportsLifetime<T>) {
        return object.Lifetime();
    } else if constexpr (requires { object.weak_from_this(); }) {
        return std::weak_ptr<const void>(object.weak_from_this());
    } else {
        return {};
    }
}

} // namespace bb
