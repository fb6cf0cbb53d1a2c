/*
 * Declares a set of static functions and constants with no instance state, so callers need no
 * object. The trigonometric functions take or return radians, while LerpAngle, MoveTowardsAngle,
 * SmoothDampAngle and DeltaAngle work in degrees; Deg2Rad and Rad2Deg convert between the two.
 * Several names are overloaded for float and int, and the argument types decide which one runs.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>

namespace bb {

// Only references to Vector2 appear below, so this declaration is enough and the header need not
// include Vector2.h.
class Vector2;

// The game's own scalar maths. Logic uses these rather than the engine's so
// that results are the same on every platform.
struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // Multiply degrees by this before calling Sin or Cos: 180 becomes about 3.14159.
    static constexpr float Deg2Rad = 0.0174532924f;
    static constexpr float Rad2Deg = 57.29578f;
    // Upper limit on the decimals that the rounding helpers may choose.
    static constexpr int kMaxDecimals = 15;
    // Smallest positive float this machine keeps: the smallest denormal,
    // or the smallest normal where denormals are flushed to zero.
    static const float Epsilon;

    // Used by the game's rules.
    static float Atan2(float y, float x);
    static int Min(int a, int b) { return a < b ? a : b; }
    // Mixing an int and a float argument is ambiguous between the overloads and does not compile;
    // cast one of them.
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Clamp(float value, float min, float max);
    static bool Approximately(float a, float b);

    // The rest of the toolbox.
    static float Sin(float f);
    static float Cos(float f);
    // Takes radians, like Sin and Cos; the inverse functions return radians.
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Sqrt(float f);
    static float Abs(float f);
    static int Abs(int value);
    static float Min(float a, float b) { return a < b ? a : b; }
    // Chosen by braces, as in Min({a, b, c}); an empty list gives 0.
    static float Min(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static float Max(std::initializer_list<float> values);
    static int Max(std::initializer_list<int> values);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    // Logarithm of f to the base p; the one-argument version is the natural logarithm.
    static float Log(float f, float p);
    static float Log10(float f);
    static float Ceil(float f);
    static float Floor(float f);
    static float Round(float f);
    static int CeilToInt(float f);
    static int FloorToInt(float f);
    static int RoundToInt(float f);
    static float Sign(float f);
    static int Clamp(int value, int min, int max);
    // Limits the value to 0 to 1; Lerp, SmoothStep and InverseLerp use it so that they stay
    // between their end points.
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);
    // Lets t run outside 0 to 1 and so extrapolates: from 0 to 10, t = 1.5 gives 15.
    static float LerpUnclamped(float a, float b, float t);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static float Gamma(float value, float absmax, float gamma);
    // smoothTime is roughly the time taken to arrive, in the same unit as deltaTime;
    // currentVelocity is both input and output.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float InverseLerp(float a, float b, float value);
    static float DeltaAngle(float current, float target);
    static bool LineSegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                        Vector2& result);
    // Advances the caller's generator by one step, so a given seed repeats the same sequence.
    static int64_t RandomToLong(std::mt19937_64& random);
    static float ClampToFloat(double value);
    static int32_t ClampToInt(int64_t value);
    static uint32_t ClampToUInt(int64_t value);
    static float RoundToMultipleOf(float value, float roundingValue);
    static float GetClosestPowerOfTen(float positiveNumber);
    // The float and double versions follow the same rule; the argument type selects one.
    static int GetNumberOfDecimalsForMinimumDifference(float minDifference);
    static int GetNumberOfDecimalsForMinimumDifference(double minDifference);
    // A minDifference of zero means no scale is known, so the decimals come from the value's own
    // size instead.
    static float RoundBasedOnMinimumDifference(float valueToRound, float minDifference);
    static double RoundBasedOnMinimumDifference(double valueToRound, double minDifference);
    static float DiscardLeastSignificantDecimal(float v);
    static double DiscardLeastSignificantDecimal(double v);
};

} // namespace bb
