/*
 * Implements the longer operations of a two-component float vector. Lengths, distances and dot
 * products are computed in double and narrowed to float at the end, which avoids overflow and lost
 * digits in the intermediate squares. Comparisons are made on squared lengths where possible, and
 * a root is taken only when the length itself is needed.
 */
#include "Core/Share/Common/Vector2.h"

#include "Core/Share/Tools/NumberText.h"

#include <cmath>
#include <stdexcept>

namespace bb {
namespace {

// Compared with a squared distance, so it stands for a distance of about 1e-5.
constexpr double kEqualityThreshold = static_cast<double>(9.99999944e-11f);

// A double holds the product of two floats exactly, so squaring neither rounds nor overflows.
double Sq(float v) {
    return static_cast<double>(v) * static_cast<double>(v);
}

} // namespace

float Vector2::operator[](int index) const {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
}

float& Vector2::operator[](int index) {
    switch (index) {
    case 0:
        return x;
    case 1:
        return y;
    default:
        throw std::out_of_range("Invalid Vector2 index!");
    }
}

// Closeness does not chain: a may equal b and b equal c while a differs from c. A vector with a
// NaN or infinite component is not even equal to itself, because the difference is NaN.
bool operator==(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return Sq(dx) + Sq(dy) < kEqualityThreshold;
}

float Vector2::Dot(Vector2 lhs, Vector2 rhs) {
    return static_cast<float>(static_cast<double>(lhs.x) * rhs.x + static_cast<double>(lhs.y) * rhs.y);
}

float Vector2::magnitude() const {
    return static_cast<float>(std::sqrt(Sq(x) + Sq(y)));
}

float Vector2::sqrMagnitude() const {
    return static_cast<float>(Sq(x) + Sq(y));
}

void Vector2::Normalize() {
    const double length = std::sqrt(Sq(x) + Sq(y));
    // Anything this short has no reliable direction and becomes the zero vector, so callers must
    // be ready for a result without unit length.
    if (length > 1e-5) {
        x = static_cast<float>(x / length);
        y = static_cast<float>(y / length);
    } else {
        *this = zero();
    }
}

Vector2 Vector2::normalized() const {
    Vector2 copy = *this;
    copy.Normalize();
    return copy;
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return static_cast<float>(std::sqrt(Sq(dx) + Sq(dy)));
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return LerpUnclamped(a, b, t);
}

Vector2 Vector2::LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// From (0,0) towards (3,4) with a step of 2.5 the distance is 5, giving (1.5, 2). A negative step
// moves away from the target.
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const float dx = target.x - current.x;
    const float dy = target.y - current.y;
    const float s = static_cast<float>(Sq(dx) + Sq(dy));
    // The zero test also protects the division by dist below.
    if (s == 0 || (maxDistanceDelta >= 0 && maxDistanceDelta * maxDistanceDelta >= s)) {
        return target;
    }
    const float dist = std::sqrt(s);
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
}

Vector2 Vector2::Min(Vector2 lhs, Vector2 rhs) {
    return {lhs.x < rhs.x ? lhs.x : rhs.x, lhs.y < rhs.y ? lhs.y : rhs.y};
}

Vector2 Vector2::Max(Vector2 lhs, Vector2 rhs) {
    return {lhs.x > rhs.x ? lhs.x : rhs.x, lhs.y > rhs.y ? lhs.y : rhs.y};
}

// Expects inNormal to have unit length. Direction (1,-1) against normal (0,1) has dot -1, so f is
// 2 and the result is (1,1).
Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    const float f = -2.0f * Dot(inDirection, inNormal);
    return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const double d = std::sqrt(static_cast<double>(from.sqrMagnitude()) * static_cast<double>(to.sqrMagnitude()));
    // A zero-length vector has no angle; 0 is returned instead of dividing by zero.
    if (d < 1e-15) {
        return 0;
    }
    double cosine = Dot(from, to) / d;
    // Rounding can push the cosine just past 1 for parallel vectors, and acos would then return
    // NaN.
    cosine = cosine < -1 ? -1 : (cosine > 1 ? 1 : cosine);
    return static_cast<float>(std::acos(cosine)) * 57.29578f;
}

// The sign is that of the 2D cross product: from right to up is +90, from up to right -90.
// Opposite vectors give +180 when the cross product is zero.
float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float angle = Angle(from, to);
    const float sign = static_cast<float>(static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x);
    return sign < 0 ? -angle : angle;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const double sqr = Sq(vector.x) + Sq(vector.y);
    // A vector already short enough is returned untouched, which also keeps the zero vector away
    // from the division.
    if (Sq(maxLength) >= sqr) {
        return vector;
    }
    const double length = std::sqrt(sqr);
    return {static_cast<float>(vector.x / length * maxLength), static_cast<float>(vector.y / length * maxLength)};
}

// The same spring as Mathf::SmoothDamp, but the speed limit applies to the length of the offset,
// so the direction is kept. Pass the same currentVelocity on each call of one movement.
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
    const float omega = 2.0f / smoothTime;
    const double k = static_cast<double>(omega) * deltaTime;
    const float e = static_cast<float>(1.0 / (1.0 + k + 0.48 * k * k + 0.235 * k * k * k));

    Vector2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const double changeSqr = Sq(change.x) + Sq(change.y);
    if (changeSqr > Sq(maxChange)) {
        const float length = static_cast<float>(std::sqrt(changeSqr));
        change = change / length * maxChange;
    }
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    Vector2 output = (current - change) + (change + temp) * e;
    // A positive dot product means the output lies beyond the target as seen from current; it then
    // stops there with no velocity left.
    if (Dot(target - current, output - target) > 0) {
        output = target;
        currentVelocity = zero();
    }
    return output;
}

// The format is passed on for each component, so both are written alike.
std::string Vector2::ToString(std::string_view format) const {
    std::string text = "(";
    text += FormatWithPattern(x, format);
    text += ", ";
    text += FormatWithPattern(y, format);
    text += ")";
    return text;
}

} // namespace bb
