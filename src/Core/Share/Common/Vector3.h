#pragma once

#include <string>
#include <string_view>

namespace bb {

// The game's own 3-vector of 32-bit floats. Lengths and dot products are
// summed in double precision and narrowed, so logic results do not depend on
// the engine's maths. y is up; battle movement happens in the x-z plane.
class Vector3 {
public:
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // 0 is x, 1 is y, 2 is z; anything else throws std::out_of_range
    // ("Invalid Vector3 index!").
    float operator[](int index) const;
    float& operator[](int index);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }

    // Approximate equality: the squared distance below (1e-5)^2.
    friend bool operator==(Vector3 a, Vector3 b);
    friend bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static Vector3 Cross(Vector3 a, Vector3 b);
    static float Dot(Vector3 lhs, Vector3 rhs);
    static float Magnitude(Vector3 vector);
    static Vector3 Normalize(Vector3 value);
    static float Distance(Vector3 a, Vector3 b);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);

    float magnitude() const { return Magnitude(*this); }
    Vector3 normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // "(x, y, z)" with each component in fixed notation ("F2" when the format
    // is empty), always with a decimal point.
    std::string ToString(std::string_view format = {}) const;

    // Conversions at the presentation boundary, for any engine vector type
    // with x, y, z members.
    template <class EngineVector>
    EngineVector ToEngineVector() const {
        return EngineVector{x, y, z};
    }
    template <class EngineVector>
    static Vector3 FromEngineVector(const EngineVector& v) {
        return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
    }
};

} // namespace bb
