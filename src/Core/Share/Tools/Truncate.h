#pragma once

#include <cstdint>
#include <limits>

namespace bb {

// Float-to-integer truncation toward zero that never overflows: values beyond
// the target range saturate at its ends and NaN gives 0. Every place where
// game rules "cut off the fraction" goes through these.
template <class Int, class Float>
constexpr Int SaturatingTruncate(Float value) {
    static_assert(std::numeric_limits<Int>::is_integer && std::numeric_limits<Float>::is_iec559);
    if (value != value) { // NaN
        return 0;
    }
    constexpr Float lo = static_cast<Float>(std::numeric_limits<Int>::min());
    // max() may not be representable; compare against the next power of two.
    constexpr Float hiExclusive = static_cast<Float>(std::numeric_limits<Int>::max() / 2 + 1) * Float(2);
    if (value <= lo) {
        return std::numeric_limits<Int>::min();
    }
    if (value >= hiExclusive) {
        return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

constexpr int32_t TruncToInt(float value) {
    return SaturatingTruncate<int32_t>(value);
}
constexpr int32_t TruncToInt(double value) {
    return SaturatingTruncate<int32_t>(value);
}
constexpr int64_t TruncToInt64(double value) {
    return SaturatingTruncate<int64_t>(value);
}

} // namespace bb
