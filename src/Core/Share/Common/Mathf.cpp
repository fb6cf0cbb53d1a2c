/*
 * Most of the elementary functions here widen to double, call the standard library and narrow the
 * result back to float. The angle functions rest on Repeat, which wraps a value into one period;
 * DeltaAngle turns the wrapped difference into the shortest signed turn, and MoveTowardsAngle and
 * SmoothDampAngle use that turn to hand the work to their plain versions. The rounding helpers
 * near the end pick a number of decimals from a size or a difference and round at that scale.
 * Nothing is remembered between calls: SmoothDamp keeps its velocity in the caller's variable.
 */
#include "Core/Share/Common/Mathf.h"

#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Tools/Truncate.h"

#include <algorithm>
#include <cmath>

namespace bb {
namespace {

// The volatile read makes the comparison happen at run time, under the processor's real denormal
// mode; folded by the compiler it could give the wrong answer.
float DetectEpsilon() {
    volatile float denormal = 1.4e-45f;
    return denormal != 0.0f ? 1.4e-45f : 1.17549435e-38f;
}

} // namespace

// Set by a run-time initialiser, so it still reads as zero in a static initialiser that runs
// before this one.
const float Mathf::Epsilon = DetectEpsilon();

float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

// A NaN fails both comparisons and comes back unchanged.
float Mathf::Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// The tolerance is a millionth of the larger magnitude, so 1000 and 1000.0005 match, while 0 and
// 0.000001 do not. The floor of eight Epsilon is what lets two zeros pass the strict comparison.
bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Sin(float f) {
    return static_cast<float>(std::sin(static_cast<double>(f)));
}
float Mathf::Cos(float f) {
    return static_cast<float>(std::cos(static_cast<double>(f)));
}
float Mathf::Tan(float f) {
    return static_cast<float>(std::tan(static_cast<double>(f)));
}
float Mathf::Asin(float f) {
    return static_cast<float>(std::asin(static_cast<double>(f)));
}
float Mathf::Acos(float f) {
    return static_cast<float>(std::acos(static_cast<double>(f)));
}
float Mathf::Atan(float f) {
    return static_cast<float>(std::atan(static_cast<double>(f)));
}
float Mathf::Sqrt(float f) {
    return static_cast<float>(std::sqrt(static_cast<double>(f)));
}
float Mathf::Abs(float f) {
    return std::fabs(f);
}
int Mathf::Abs(int value) {
    return value < 0 ? -value : value;
}

// The empty list is answered here because std::min and std::max may not be given one.
float Mathf::Min(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::min(values);
}
int Mathf::Min(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : std::min(values);
}
float Mathf::Max(std::initializer_list<float> values) {
    return values.size() == 0 ? 0.0f : std::max(values);
}
int Mathf::Max(std::initializer_list<int> values) {
    return values.size() == 0 ? 0 : std::max(values);
}

float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), p));
}
float Mathf::Exp(float power) {
    return static_cast<float>(std::exp(static_cast<double>(power)));
}
float Mathf::Log(float f) {
    return static_cast<float>(std::log(static_cast<double>(f)));
}
// Change of base: Log(8, 2) is ln 8 / ln 2 = 3. A base of 1 divides by zero.
float Mathf::Log(float f, float p) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(p));
}
float Mathf::Log10(float f) {
    return static_cast<float>(std::log10(static_cast<double>(f)));
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}
float Mathf::Floor(float f) {
    return std::floor(f);
}
// Halves round to the even neighbour.
float Mathf::Round(float f) {
    // Depends on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(f);
}
// Rounded up before the conversion, so -1.5 gives -1, where FloorToInt gives -2.
int Mathf::CeilToInt(float f) {
    return TruncToInt(std::ceil(f));
}
int Mathf::FloorToInt(float f) {
    return TruncToInt(std::floor(f));
}
int Mathf::RoundToInt(float f) {
    return TruncToInt(std::nearbyint(f));
}
// Zero counts as positive, so the result is never 0.
float Mathf::Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Goes the short way round: from 350 to 10 the wrapped difference is 20, so halfway is 360. The
// result is not wrapped back below 360.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return a + delta * Clamp01(t);
}

// Lands exactly on the target once it is within one step, so it cannot overshoot. A negative
// maxDelta moves away from the target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // A step exactly as long as the turn goes on to MoveTowards and gives current + delta, which
    // can be a full turn away from the target as passed.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Works on the magnitude and puts the sign back, since Pow of a negative base with a fractional
// exponent is NaN. With absmax 1 and gamma 2, -0.5 becomes -0.25; magnitudes above absmax are
// returned as they are.
float Mathf::Gamma(float value, float absmax, float gamma) {
    const bool negative = value < 0.0f;
    const float absval = Abs(value);
    if (absval > absmax) {
        return negative ? -absval : absval;
    }
    const float result = Pow(absval / absmax, gamma) * absmax;
    return negative ? -result : result;
}

// A damped spring towards the target. The velocity is read and rewritten on each call, so the
// caller must pass the same variable throughout one movement.
float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division for omega away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance is how maxSpeed takes effect; the target is then moved to match the
    // shortened distance, and the real one stays in originalTo.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // The two tests agree when the output has reached or passed the real target as seen from
    // current; it is then pinned there so the spring does not swing past.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target to within half a turn of current, so the plain spring takes the short way
    // round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Floor, unlike a remainder, keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330.
// The clamp absorbs rounding error, so the result can equal length itself. The length must not be
// zero.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// A triangle wave between 0 and length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// Equal ends give 0 instead of a division by zero. Descending ranges work too: 7.5 between 10 and
// 0 is 0.25.
float Mathf::InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// The result lies above -180 and up to 180: from 350 to 10 it is 20, from 10 to 350 it is -20.
float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

// Solves p1 + t·b = p3 + u·d with 2D cross products; both t and u must lie in 0 to 1, so touching
// end points count. Segments (0,0)-(2,2) and (0,2)-(2,0) give t = u = 0.5 and the point (1,1). The
// result is written only on success.
bool Mathf::LineSegmentIntersection(const Vector2& p1, const Vector2& p2, const Vector2& p3, const Vector2& p4,
                                    Vector2& result) {
    const float bx = p2.x - p1.x;
    const float by = p2.y - p1.y;
    const float dx = p4.x - p3.x;
    const float dy = p4.y - p3.y;
    const float bDotDPerp = bx * dy - by * dx;
    // Parallel segments stop here, even when they lie on one line and overlap.
    if (bDotDPerp == 0.0f) {
        return false;
    }
    const float cx = p3.x - p1.x;
    const float cy = p3.y - p1.y;
    const float t = (cx * dy - cy * dx) / bDotDPerp;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    const float u = (cx * by - cy * bx) / bDotDPerp;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    result = Vector2(p1.x + t * bx, p1.y + t * by);
    return true;
}

// Uses all 64 bits of one draw, so negative values are as likely as the others.
int64_t Mathf::RandomToLong(std::mt19937_64& random) {
    return static_cast<int64_t>(random());
}

float Mathf::ClampToFloat(double value) {
    // Infinities stay infinite; only finite values too large for a float are pulled to its limits
    // below.
    if (std::isinf(value)) {
        return static_cast<float>(value);
    }
    if (value < std::numeric_limits<float>::lowest()) {
        return std::numeric_limits<float>::lowest();
    }
    if (value > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

int32_t Mathf::ClampToInt(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t Mathf::ClampToUInt(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max()));
}

// The quotient's halves go to the even neighbour: 1.25 in steps of 0.5 is 2.5 steps, which becomes
// 2 and gives 1.
float Mathf::RoundToMultipleOf(float value, float roundingValue) {
    if (roundingValue == 0.0f) {
        return value;
    }
    return Round(value / roundingValue) * roundingValue;
}

// Nearest on the logarithmic scale, not by distance: 30 (log 1.48) gives 10, but 40 (log 1.60)
// gives 100.
float Mathf::GetClosestPowerOfTen(float positiveNumber) {
    if (positiveNumber <= 0.0f) {
        return 1.0f;
    }
    return Pow(10.0f, static_cast<float>(RoundToInt(Log10(positiveNumber))));
}

// Decimals needed to show the difference: 0.02 has log -1.7, floored to -2, so 2 decimals.
// Differences of 1 or more need none. Both rounding callers deal with zero before they call.
int Mathf::GetNumberOfDecimalsForMinimumDifference(float minDifference) {
    return std::clamp(-FloorToInt(Log10(Abs(minDifference))), 0, kMaxDecimals);
}

int Mathf::GetNumberOfDecimalsForMinimumDifference(double minDifference) {
    return std::clamp(TruncToInt(-std::floor(std::log10(std::fabs(minDifference)))), 0, kMaxDecimals);
}

float Mathf::RoundBasedOnMinimumDifference(float valueToRound, float minDifference) {
    if (minDifference == 0.0f) {
        return DiscardLeastSignificantDecimal(valueToRound);
    }
    const double scale = std::pow(10.0, GetNumberOfDecimalsForMinimumDifference(minDifference));
    // std::round sends halves away from zero, unlike Round above.
    return static_cast<float>(std::round(valueToRound * scale) / scale);
}

double Mathf::RoundBasedOnMinimumDifference(double valueToRound, double minDifference) {
    if (minDifference == 0.0) {
        return DiscardLeastSignificantDecimal(valueToRound);
    }
    const double scale = std::pow(10.0, GetNumberOfDecimalsForMinimumDifference(minDifference));
    return std::round(valueToRound * scale) / scale;
}

// The larger the value, the fewer decimals are kept: one a hundred times larger keeps two fewer,
// within the limits of 0 and kMaxDecimals.
float Mathf::DiscardLeastSignificantDecimal(float v) {
    const int decimals = std::clamp(TruncToInt(5 - std::log10(std::fabs(v))), 0, kMaxDecimals);
    const double scale = std::pow(10.0, decimals);
    return static_cast<float>(std::round(v * scale) / scale);
}

double Mathf::DiscardLeastSignificantDecimal(double v) {
    // Starts from 15 digits where the float version starts from 5, because a double carries more
    // precision.
    const int decimals = std::clamp(TruncToInt(15 - std::log10(std::fabs(v))), 0, kMaxDecimals);
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

} // namespace bb
