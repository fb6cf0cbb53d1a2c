/*
 * Checks the text parsers, the shared random generator and the geometry and number formatting
 * helpers of Utils. The parsers are run under a locale with decimal commas where one is installed,
 * since both the field separator and the decimal point would be at risk there. Failures are split
 * into two kinds: too few fields raise std::out_of_range, and a field that isn't a valid number
 * raises FormatError.
 */
#include "Core/Share/Tools/Utils.h"

#include "Core/Share/Tools/NumberText.h"
#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace bb {
namespace {

struct PosCase {
    const char* text;
    Vector3 expected;
};

// The shipped tables write '.' decimals; the device's locale must not matter.
TEST(Utils, StringToPosParsesTheSameInEveryLocale) {
    // The rows fix what is accepted: fields after the third are ignored, spaces around a field are
    // trimmed, and a leading plus and an exponent are allowed, so 1e2 reads as 100.
    const PosCase cases[] = {
        {"1.5,0,-2", {1.5f, 0, -2}}, {"1.5,0,-2,99", {1.5f, 0, -2}},    {" 8 , 0 ,130 ", {8, 0, 130}},
        {"+5,0,+90", {5, 0, 90}},    {"-0.25,1e2,3", {-0.25f, 100, 3}},
    };
    auto check = [&] {
        for (const PosCase& c : cases) {
            EXPECT_EQ(Utils::StringToPos(c.text), c.expected) << c.text;
        }
    };
    check();
    // Must stay in scope until the second check has run; the first check ran under the locale the
    // process already had.
    test::DecimalCommaLocale german;
    if (!german.Active()) {
        GTEST_SKIP() << "no decimal-comma locale available";
    }
    check();
}

TEST(Utils, StringToIntIntReadsTwoIntegers) {
    test::DecimalCommaLocale german;
    EXPECT_EQ(Utils::StringToIntInt("-1,2"), (std::pair<int32_t, int32_t>(-1, 2)));
    EXPECT_EQ(Utils::StringToIntInt("0, 3,7"), (std::pair<int32_t, int32_t>(0, 3)));
    EXPECT_EQ(Utils::StringToV2Pos("0.5,-1"), Vector2(0.5f, -1));
}

TEST(Utils, MalformedTextsFailWithTheirKindOfError) {
    EXPECT_THROW(Utils::StringToPos("1,2"), std::out_of_range);
    EXPECT_THROW(Utils::StringToIntInt("4"), std::out_of_range);
    // An empty field still counts as a field, so "1,,3" is a format error and not a missing one.
    // Spellings of nan and infinity are refused in any case, and 1e39 is refused because it
    // exceeds the float maximum of about 3.4e38.
    const char* notNumbers[] = {"1,x,3",   "1,,3",     "1.5.2,0,0", "1,2 3,4",      "++1,0,0", "nan,0,0",
                                "0,inf,0", "0,0,-INF", "0,NaN,0",   "infinity,0,0", "1e39,0,0"};
    for (const char* text : notNumbers) {
        EXPECT_THROW(Utils::StringToPos(text), FormatError) << text;
    }
    EXPECT_THROW(Utils::StringToIntInt("1.5,2"), FormatError);
    // Well-formed digits, but beyond the int32 maximum of 2147483647: the value is refused, not
    // wrapped or clamped.
    EXPECT_THROW(Utils::StringToIntInt("99999999999,2"), FormatError);
}

TEST(Utils, TheSharedGeneratorIsRepeatableOnceSeeded) {
    Utils::Seed(42);
    const float a = Utils::RandomFloat();
    const double b = Utils::RandomDouble(-3, 3);
    const float c = Utils::PositiveOrNegative();
    // The three calls share one generator, so the replay has to make them in the same order with
    // the same arguments to get the same values.
    Utils::Seed(42);
    EXPECT_EQ(Utils::RandomFloat(), a);
    EXPECT_EQ(Utils::RandomDouble(-3, 3), b);
    EXPECT_EQ(Utils::PositiveOrNegative(), c);
    // An empty range gives back its bound.
    EXPECT_EQ(Utils::RandomDouble(2.5, 2.5), 2.5);
    for (int i = 0; i < 1000; ++i) {
        const float r = Utils::RandomFloat();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        const float sign = Utils::PositiveOrNegative();
        ASSERT_TRUE(sign == 1.0f || sign == -1.0f);
    }
}

TEST(Utils, GeometryAndFormatting) {
    // Point (0, 1) projects inside the segment, giving 1. Point (3, 0) lies past the end and is
    // measured to (1, 0), giving 2 squared, or 4. The third segment has no length, so the distance
    // is to its single point: 1 + 1 = 2.
    EXPECT_FLOAT_EQ(Utils::SqrDistancePoint2LineSeg({0, 1}, {-1, 0}, {1, 0}), 1.0f);
    EXPECT_FLOAT_EQ(Utils::SqrDistancePoint2LineSeg({3, 0}, {-1, 0}, {1, 0}), 4.0f);
    EXPECT_FLOAT_EQ(Utils::SqrDistancePoint2LineSeg({2, 2}, {1, 1}, {1, 1}), 2.0f);
    EXPECT_FLOAT_EQ(Utils::Angle({1, 0, 0}, {0, 0, 1}), 90.0f);

    EXPECT_EQ(Utils::FormatCurrency(999), "999");
    EXPECT_EQ(Utils::FormatCurrency(1500), "1.5k");
    EXPECT_EQ(Utils::FormatCurrency(2500000), "2.5m");
    // 11, 12 and 13 take "th" in spite of their last digit, and the last two digits decide: 112
    // behaves like 12, while 21 follows its 1.
    const std::pair<int, const char*> suffixes[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},
                                                    {4, "4th"},   {11, "11th"}, {12, "12th"},
                                                    {13, "13th"}, {21, "21st"}, {112, "112th"}};
    for (const auto& [n, text] : suffixes) {
        EXPECT_EQ(Utils::GetNumberSuffix(n), text);
    }
    EXPECT_EQ(Utils::FormatNumber(1500000), "1.5M");
    // W is a step of ten thousand between K and M: 25000 / 10000 = 2.5. FormatCurrency has its own
    // suffixes, in lower case.
    EXPECT_EQ(Utils::FormatNumber(25000), "2.5W");
    EXPECT_EQ(Utils::FormatNumber(1200), "1.2K");
    EXPECT_EQ(Utils::FormatNumber(999), "999");
}

} // namespace
} // namespace bb
