/*
 * Implements the vector operations that are more than a single componentwise expression: indexed
 * access, approximate equality, products, lengths, interpolation and text. Equality, Dot and
 * Magnitude widen each float to double before multiplying and narrow at most the final result.
 * Normalize builds on Magnitude, so both agree on what counts as length.
 */
#include "Core/Share/Common/Vector3.h"

#include "Core/Share/Tools/NumberText.h"

#include <cmath>
#include <stdexcept>

namespace bb {
namespace {

// (1e-5)^2 as a single-precision constant, widened.
constexpr double kEqualityThreshold = static_cast<double>(9.99999944e-11f);

// Widening comes before the multiplication: 1e-23f squared would underflow to zero in float and
// 1e20f squared would overflow, while double holds both.
double Sq(float v) {
    return static_cast<double>(v) * static_cast<double>(v);
}

} // namespace

float Vector3::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
}

float& Vector3::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    case 2:
        return z;
    default:
        throw std::out_of_range("Invalid Vector3 index!");
    }
}

// Not transitive: x values 0, 0.8e-5 and 1.6e-5 are equal pairwise as neighbours, but the outer
// two are not. A NaN component compares unequal, even to itself.
bool operator==(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return Sq(dx) + Sq(dy) + Sq(dz) < kEqualityThreshold;
}

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Dot(Vector3 lhs, Vector3 rhs) {
    return static_cast<float>(static_cast<double>(lhs.x) * rhs.x + static_cast<double>(lhs.y) * rhs.y +
                              static_cast<double>(lhs.z) * rhs.z);
}

float Vector3::Magnitude(Vector3 v) {
    return static_cast<float>(std::sqrt(Sq(v.x) + Sq(v.y) + Sq(v.z)));
}

Vector3 Vector3::Normalize(Vector3 value) {
    const float length = Magnitude(value);
    // Lengths up to 1e-5 give the zero vector, which avoids dividing by zero; (3, 0, 4) has length
    // 5 and gives (0.6, 0, 0.8).
    return length > 1e-5f ? value / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    // Clamping prevents extrapolation: t = 1.5 gives the same result as t = 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

std::string Vector3::ToString(std::string_view format) const {
    std::string text = "(";
    text += FormatWithPattern(x, format);
    text += ", ";
    text += FormatWithPattern(y, format);
    text += ", ";
    text += FormatWithPattern(z, format);
    text += ")";
    return text;
}

} // namespace bb
