#pragma once

#include <type_traits>

namespace bb {

// Bit-set operators for the enumerations that are sets of flags. An
// enumeration opts in by specialising IsFlagEnum.
template <class E>
struct IsFlagEnum : std::false_type {};

template <class E>
concept FlagEnum = std::is_enum_v<E> && IsFlagEnum<E>::value;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

template <FlagEnum E>
constexpr E operator&(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}

template <FlagEnum E>
constexpr E operator~(E a) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(a));
}

template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

// True when the two sets share at least one bit.
template <FlagEnum E>
constexpr bool SharesBit(E a, E b) {
    return static_cast<std::underlying_type_t<E>>(a & b) != 0;
}

// True when every bit of flag is set in types (the framework's single-flag tests).
template <FlagEnum E>
constexpr bool HasAll(E types, E flag) {
    return (types & flag) == flag;
}

template <class E>
constexpr auto ToUnderlying(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

} // namespace bb
