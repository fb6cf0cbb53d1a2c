/*
 * Stores one value of a type chosen at run time, either in a 32-byte buffer or on the heap with
 * the pointer kept in that buffer. A pointer to a per-type table of copy, move and destroy
 * functions both identifies the stored type and, when null, marks the box empty. Emplace fills the
 * buffer and then sets that pointer; Get and As compare it before they touch the bytes; copying,
 * moving and Reset call through it without knowing the type. The buffer and the table pointer must
 * therefore always change together.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace bb {

// Thrown when a boxed value is read as a type it does not hold.
class BadBoxCast : public std::logic_error {
public:
    BadBoxCast() : std::logic_error("boxed value read as the wrong type") {}
};

// One value of any copyable type, or nothing: the object slots of an event.
// Small values (a position, a cell pair, a shared_ptr to a record) are kept
// inline, so raising an event with one does not allocate.
class Boxed {
public:
    static constexpr std::size_t kInlineSize = 32;

    Boxed() noexcept = default;

    // The constraint keeps a non-const Boxed from matching this template and being boxed inside
    // another box. The type is decayed first, so a string literal is held as const char* and
    // Get<std::string>() on it returns null.
    template <class T, class D = std::decay_t<T>>
    requires(!std::same_as<D, Boxed>) explicit Boxed(T&& value) { Emplace<D>(std::forward<T>(value)); }

    Boxed(const Boxed& other) { CopyFrom(other); }
    Boxed(Boxed&& other) noexcept { MoveFrom(other); }
    Boxed& operator=(const Boxed& other) {
        // Without this test, self-assignment would destroy the value before copying it. If the
        // copy throws after Reset, the box is left empty.
        if (this != &other) {
            Reset();
            CopyFrom(other);
        }
        return *this;
    }
    Boxed& operator=(Boxed&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    ~Boxed() { Reset(); }

    template <class T, class... Args>
    T& Emplace(Args&&... args) {
        // The old value dies before the new one is built, so the arguments must not refer into it.
        Reset();
        T* p;
        if constexpr (kFitsInline<T>) {
            p = ::new (static_cast<void*>(storage_)) T(std::forward<Args>(args)...);
        } else {
            p = new T(std::forward<Args>(args)...);
            *reinterpret_cast<T**>(storage_) = p;
        }
        // Set last, so a constructor that throws leaves the box empty rather than claiming a value
        // that was never built.
        ops_ = &kOps<T>;
        return *p;
    }

    bool HasValue() const noexcept { return ops_ != nullptr; }

    template <class T>
    bool Is() const noexcept {
        // The match is on the exact type: a box holding an int32_t is not an int64_t, and a
        // derived object is not found as its base.
        return ops_ == &kOps<std::decay_t<T>>;
    }

    // The value when it is a T, else null.
    template <class T>
    T* Get() noexcept {
        using D = std::decay_t<T>;
        return Is<D>() ? Address<D>() : nullptr;
    }
    template <class T>
    const T* Get() const noexcept {
        return const_cast<Boxed*>(this)->Get<T>();
    }

    // The value as a T; throws BadBoxCast when it is something else or empty.
    template <class T>
    const T& As() const {
        if (const T* p = Get<T>()) {
            return *p;
        }
        throw BadBoxCast();
    }

    void Reset() noexcept {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        void (*copy)(void* dst, const void* src);
        void (*move)(void* dst, void* src) noexcept;
        void (*destroy)(void* storage) noexcept;
    };

    // A value of exactly 32 bytes still fits. The no-throw move is required because moving a Boxed
    // is noexcept; a type that may throw goes to the heap, where a move only hands over the
    // pointer.
    template <class T>
    static constexpr bool
        kFitsInline = sizeof(T) <= kInlineSize &&
                      alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    template <class T>
    static T* AddressIn(void* storage) noexcept {
        if constexpr (kFitsInline<T>) {
            return std::launder(reinterpret_cast<T*>(storage));
        } else {
            return *reinterpret_cast<T**>(storage);
        }
    }

    template <class T>
    T* Address() noexcept {
        return AddressIn<T>(storage_);
    }

    template <class T>
    static void CopyOp(void* dst, const void* src) {
        const T& value = *AddressIn<T>(const_cast<void*>(src));
        if constexpr (kFitsInline<T>) {
            ::new (dst) T(value);
        } else {
            *reinterpret_cast<T**>(dst) = new T(value);
        }
    }

    // Leaves the source as raw storage in both cases: an inline value is destroyed after the move,
    // a heap value changes owner. MoveFrom must then clear the source's ops_, or the value would
    // be destroyed twice.
    template <class T>
    static void MoveOp(void* dst, void* src) noexcept {
        if constexpr (kFitsInline<T>) {
            T* from = AddressIn<T>(src);
            ::new (dst) T(std::move(*from));
            from->~T();
        } else {
            *reinterpret_cast<T**>(dst) = *reinterpret_cast<T**>(src);
        }
    }

    template <class T>
    static void DestroyOp(void* storage) noexcept {
        if constexpr (kFitsInline<T>) {
            AddressIn<T>(storage)->~T();
        } else {
            delete AddressIn<T>(storage);
        }
    }

    template <class T>
    static constexpr Ops kOps{&CopyOp<T>, &MoveOp<T>, &DestroyOp<T>};

    // Expects this box to be empty, since it overwrites the buffer without destroying anything.
    void CopyFrom(const Boxed& other) {
        if (other.ops_ != nullptr) {
            other.ops_->copy(storage_, other.storage_);
            ops_ = other.ops_;
        }
    }
    void MoveFrom(Boxed& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    const Ops* ops_ = nullptr;
};

} // namespace bb
