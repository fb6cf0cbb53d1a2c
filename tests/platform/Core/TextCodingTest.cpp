/*
 * Checks the two text codings against fixed vectors: UTF-8 to UTF-16 and back, and Base64. The
 * UTF-16 conversions replace what they cannot convert with U+FFFD, while Base64::Decode refuses
 * the whole text and returns nullopt.
 */
#include "platform/Core/Base64.h"
#include "platform/Core/Utf16.h"

#include <gtest/gtest.h>
#include <string>

namespace bb {
namespace {

TEST(Utf16Text, RoundTripsEveryPlane) {
    // ASCII, two-byte, three-byte and a four-byte (non-BMP) character.
    const std::string text = "a\xC3\xA9\xE5\x89\x91\xF0\x9F\x97\xA1";
    const std::u16string units = Utf8ToUtf16(text);
    // The last character is U+1F5E1. Less 0x10000 that is 0xF5E1, whose upper ten bits 0x3D give
    // 0xD83D and lower ten bits 0x1E1 give 0xDDE1.
    EXPECT_EQ(units, (std::u16string{u'a', 0x00E9, 0x5251, 0xD83D, 0xDDE1}));
    EXPECT_EQ(Utf16ToUtf8(units), text);
    // The explicit length 3 keeps the zero byte, which must not end the text.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(std::string("a\0b", 3))), std::string("a\0b", 3));
}

TEST(Utf16Text, WhatCannotBeConvertedBecomesTheReplacementCharacter) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // Each rejected byte gives its own U+FFFD, so the three bytes of the surrogate become three.
    const Case cases[] = {
        {"\xFF", u"\uFFFD"},                               // not a lead byte
        {"a\xC3", u"a\uFFFD"},                             // cut sequence
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'x', 0xD800}), "x\xEF\xBF\xBD"); // lone high surrogate
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00, u'y'}), "\xEF\xBF\xBD"
                                                         "y"); // lone low surrogate
}

TEST(Base64Text, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE", "//4="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(Base64Text, RefusesWhatIsNotBase64) {
    // In order: padding missing, padding short, a single digit, a foreign character, data after
    // padding, a space, and padding in front.
    for (const char* text : {"Zg", "Zg=", "Z===", "Zm9v!", "Zg==Zg==", "Zm 9", "=Zm9"}) {
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace bb
