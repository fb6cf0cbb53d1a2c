/*
 * Defines a 2-vector of floats with its operators, and two plain integer vectors. Small
 * component-wise operations are inline here, and those that need roots or angles are in the .cpp.
 * A Vector2 converts implicitly to and from Vector3, so either can be passed where the other is
 * expected, with z dropped one way and set to 0 the other. The engine conversions are templates,
 * so this header does not depend on any engine type.
 */
#pragma once

#include "Core/Share/Common/Vector3.h"

#include <limits>
#include <string>
#include <string_view>

namespace bb {

// The game's own 2-vector of 32-bit floats (the joystick direction, the
// laser's ground-plane geometry). Same numerics as Vector3.
class Vector2 {
public:
    // Both components start at zero, so a default-constructed vector equals zero().
    float x = 0;
    float y = 0;

    // Normalize and Angle write their limits as literals of their own, so changing these two
    // constants does not change those functions.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // From a Vector3: takes (x, y).
    constexpr Vector2(const Vector3& v) : x(v.x), y(v.y) {}
    // To a Vector3: (x, y, 0).
    constexpr operator Vector3() const { return {x, y, 0}; }

    void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    // Useful as the start of a running Min, since any finite component replaces it;
    // negativeInfinity does the same for Max.
    static constexpr Vector2 positiveInfinity() {
        return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    }
    static constexpr Vector2 negativeInfinity() {
        return {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    }

    // 0 is x, 1 is y; anything else throws std::out_of_range
    // ("Invalid Vector2 index!").
    float operator[](int index) const;
    // Returns a reference, so v[0] = 3 writes to x.
    float& operator[](int index);

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies component by component: (2,3) * (4,5) is (8,15). Use Dot for the scalar product.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Nothing checks for zero: a zero divisor gives infinity or NaN in that component.
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }

    // Approximate equality: the squared distance below (1e-5)^2.
    friend bool operator==(Vector2 a, Vector2 b);
    // The negation of the approximate ==, so vectors that differ by less than about 1e-5 are not
    // unequal. Use Equals where every bit of difference matters.
    friend bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
    // Exact equality of both components.
    bool Equals(Vector2 other) const { return x == other.x && y == other.y; }

    static float Dot(Vector2 lhs, Vector2 rhs);
    float magnitude() const;
    // Skips the root, so it is the cheaper choice for comparing lengths; compare it with a squared
    // limit.
    float sqrMagnitude() const;
    float SqrMagnitude() const { return sqrMagnitude(); }
    static float SqrMagnitude(Vector2 a) { return a.sqrMagnitude(); }
    // Changes this vector in place; normalized() leaves it alone and returns a changed copy.
    void Normalize();
    Vector2 normalized() const;
    static float Distance(Vector2 a, Vector2 b);
    // Holds t to 0 to 1, where LerpUnclamped lets it run past either end.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Changes this vector, unlike the static Scale, which returns a new one.
    void Scale(Vector2 scale) {
        x *= scale.x;
        y *= scale.y;
    }
    static Vector2 Min(Vector2 lhs, Vector2 rhs);
    static Vector2 Max(Vector2 lhs, Vector2 rhs);
    static Vector2 Reflect(Vector2 inDirection, Vector2 inNormal);
    // A quarter turn counter-clockwise with y pointing up: (1,0) becomes (0,1). The length is
    // unchanged.
    static Vector2 Perpendicular(Vector2 inDirection) { return {-inDirection.y, inDirection.x}; }
    // Unsigned and in degrees, 0 to 180; SignedAngle adds the direction of the turn.
    static float Angle(Vector2 from, Vector2 to);
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);

    // "(x, y)" with each component in fixed notation ("F2" when the format is
    // empty), always with a decimal point.
    std::string ToString(std::string_view format = {}) const;

    // Works with any type that can be brace-initialised from two floats; the caller names it, as
    // in v.ToEngineVector<T>().
    template <class EngineVector>
    EngineVector ToEngineVector() const {
        return EngineVector{x, y};
    }
    // Needs only members x and y; the casts allow a source with double components.
    template <class EngineVector>
    static Vector2 FromEngineVector(const EngineVector& v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y)};
    }
};

// Serialisable integer vectors.
struct SVector2Int {
    // Integer components compare exactly, with no tolerance as in Vector2.
    int x = 0;
    int y = 0;
    constexpr SVector2Int() = default;
    constexpr SVector2Int(int x_, int y_) : x(x_), y(y_) {}
    template <class EngineVector>
    EngineVector ToEngineVector() const {
        return EngineVector{x, y};
    }
    template <class EngineVector>
    static SVector2Int FromEngineVector(const EngineVector& v) {
        // The cast drops the fraction towards zero: 1.7 becomes 1 and -1.7 becomes -1.
        return {static_cast<int>(v.x), static_cast<int>(v.y)};
    }
    // The defaulted comparison covers all members and also supplies !=.
    friend constexpr bool operator==(SVector2Int, SVector2Int) = default;
};

// The three-component counterpart, with the same conversions and exact comparison.
struct SVector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr SVector3Int() = default;
    constexpr SVector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    template <class EngineVector>
    EngineVector ToEngineVector() const {
        // The target type must accept three ints in braces; one that holds floats would reject
        // them as a narrowing conversion.
        return EngineVector{x, y, z};
    }
    template <class EngineVector>
    static SVector3Int FromEngineVector(const EngineVector& v) {
        // Fractions are cut towards zero here too, so positions on either side of 0 share cell 0:
        // -0.5 and 0.5 both give 0.
        return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z)};
    }
    friend constexpr bool operator==(SVector3Int, SVector3Int) = default;
};

} // namespace bb
