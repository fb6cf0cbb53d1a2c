/*
 * Pins down the numeric edges of Vector2, Vector3 and Mathf: tolerances, cut-offs, clamping,
 * rounding and the text form. Many expectations compare vectors with ==, which is itself tolerant,
 * so those checks hold only to about 1e-5; Equals is the exact comparison for Vector2. Code that
 * relies on either needs to know which one it calls.
 */
#include "Core/Share/Common/Mathf.h"
#include "Core/Share/Common/Vector2.h"
#include "Core/Share/Common/Vector3.h"
#include "support/DecimalCommaLocale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace bb {
namespace {

// The limit applies to the summed squares, about 1e-10, and not to each axis. A gap of 9e-6 on one
// axis gives 8.1e-11 and is equal; 6e-6 on all three gives 1.08e-10 and is not.
TEST(Vector3, EqualityUsesTheSquaredDistanceBelowOneE5Squared) {
    struct Case {
        Vector3 a, b;
        bool equal;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},      {{1, 0, 0}, {1 + 1e-6f, 0, 0}, true},
        {{0, 0, 0}, {1e-5f, 0, 0}, false}, // 1e-5 squares to just above the threshold
        {{0, 0, 0}, {0, 0, 9e-6f}, true},  {{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString("F7") << " vs " << c.b.ToString("F7");
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

// Vectors too short to have a reliable direction become zero instead of being divided by almost
// nothing: 1e-6 gives zero, 2e-5 gives a unit vector. For (0, 3, 4) the length is 5, hence 0.6 and
// 0.8.
TEST(Vector3, NormalisingCutsOffBelowOneE5) {
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3(1, 0, 0));
    Vector3 v(0, 3, 4);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.y, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
}

// In the last case the squares, 9e38 and 1.6e39, exceed the float maximum of about 3.4e38, so a
// sum kept in float would become infinite instead of giving 5e19.
TEST(Vector3, LengthsDotAndCross) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Cross({1, 0, 0}, {0, 1, 0}), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    // Large coordinates whose squares lose precision in single precision.
    EXPECT_FLOAT_EQ(Vector3(3e19f, 4e19f, 0).magnitude(), 5e19f);
}

TEST(Vector3, LerpClampsT) {
    const Vector3 a(0, 0, 0), b(10, -10, 4);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, -5, 2));
}

TEST(Vectors, IndexersRefuseOutOfRange) {
    Vector3 v3(1, 2, 3);
    Vector2 v2(1, 2);
    EXPECT_EQ(v3[2], 3);
    v3[1] = 7;
    EXPECT_EQ(v3.y, 7);
    // Written as try and catch so that the message can be compared too; FAIL() covers an access
    // that doesn't throw.
    try {
        (void)v3[3];
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Vector3 index!");
    }
    try {
        v2[2] = 1;
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Vector2 index!");
    }
    EXPECT_THROW((void)v3[-1], std::out_of_range);
}

TEST(Vectors, TextFormIgnoresTheProcessLocale) {
    test::DecimalCommaLocale german;
    if (!german.Active()) {
        GTEST_SKIP() << "no decimal-comma locale available";
    }
    EXPECT_EQ(Vector2(1.5f, -2).ToString(), "(1.50, -2.00)");
    // 2.25 is exact in binary and so a true tie; it goes to the even digit, giving 2.2 and not
    // 2.3.
    EXPECT_EQ(Vector3(1, 2.25f, -0.5f).ToString("F1"), "(1.0, 2.2, -0.5)");
}

TEST(Vector2, AnglesAndSignedAngles) {
    EXPECT_FLOAT_EQ(Vector2::Angle({1, 0}, {0, 1}), 90.0f);
    // A zero vector has no direction; the answer is 0 rather than NaN.
    EXPECT_EQ(Vector2::Angle({0, 0}, {3, 1}), 0.0f);
    // Counter-clockwise is positive, so turning from +y to +x gives -90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({0, 1}, {1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f);
}

TEST(Vector2, MoveTowardsClampMagnitudeAndSmoothDamp) {
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    // The target is only 1 away and the step is 3, so the move stops on the target.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 3), Vector2(1, 0));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 10), Vector2(3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 1), Vector2(0.6f, 0.8f));

    Vector2 velocity;
    Vector2 pos(0, 0);
    // 200 steps of 1/60 s make about 3.3 s, eleven times the smoothing time of 0.3 s. The velocity
    // is carried from call to call through the reference, so the same variable has to be passed
    // each time.
    for (int i = 0; i < 200; ++i) {
        pos = Vector2::SmoothDamp(pos, {10, 0}, velocity, 0.3f, 1000, 1.0f / 60);
    }
    EXPECT_EQ(pos, Vector2(10, 0));
    // Never overshoots.
    Vector2 v2;
    // One step of a whole second, a hundred times the smoothing time, is where an unclamped spring
    // would run past the target.
    const Vector2 step = Vector2::SmoothDamp({9.99f, 0}, {10, 0}, v2, 0.01f, 1000, 1);
    EXPECT_LE(step.x, 10.0f);
}

TEST(Vector2, ConversionsWithVector3) {
    const Vector2 fromV3 = Vector3(1, 2, 3);
    EXPECT_TRUE(fromV3.Equals(Vector2(1, 2)));
    const Vector3 toV3 = Vector2(4, 5);
    EXPECT_EQ(toV3, Vector3(4, 5, 0));
    // The gap of about 1e-6 separates the two comparisons: Equals sees it, == doesn't.
    EXPECT_FALSE(Vector2(1, 2).Equals(Vector2(1, 2.000001f)));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2.000001f));
}

TEST(Mathf, ApproximatelyMinMaxClampAndAtan2) {
    EXPECT_TRUE(Mathf::Approximately(0, 0));
    EXPECT_TRUE(Mathf::Approximately(1, 1.000001f));
    EXPECT_FALSE(Mathf::Approximately(1, 1.00001f));
    EXPECT_EQ(Mathf::Min(3, 3), 3);
    EXPECT_EQ(Mathf::Max(3, 3), 3);
    EXPECT_EQ(Mathf::Min(-2, 3), -2);
    EXPECT_EQ(Mathf::Max(2.5f, -1.0f), 2.5f);
    // NaN compares false with both bounds, so it passes through instead of turning into a limit.
    EXPECT_TRUE(std::isnan(Mathf::Clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f)));
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
    // Facing: yaw from the x and z of a direction; +z is 0, +x is 90 degrees.
    EXPECT_FLOAT_EQ(Mathf::Atan2(0, 1) * Mathf::Rad2Deg, 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2(1, 0) * Mathf::Rad2Deg, 90.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

TEST(Mathf, AngleAndInterpolationHelpers) {
    // The difference is taken the short way round, through 360, so it is +20 and not -340.
    // LerpAngle below goes the same way and doesn't wrap its result: 350 + 20 * 0.5 = 360.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10.0f);
    // The value climbs to 2 and turns back, so 3 is one step down again, at 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);
    // Halves round to the even neighbour: 2.5 goes down to 2 and 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // Casting an out-of-range float to int is undefined in C++, so the result has to be limited to
    // the int maximum.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), std::numeric_limits<int>::max());
    Vector2 hit;
    EXPECT_TRUE(Mathf::LineSegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, hit));
    EXPECT_EQ(hit, Vector2(1, 1));
    // Parallel segments have no single crossing point and report false.
    EXPECT_FALSE(Mathf::LineSegmentIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, hit));
}

} // namespace
} // namespace bb
