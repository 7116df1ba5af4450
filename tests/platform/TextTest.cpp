/*
 * Checks the UTF-8 and UTF-16 conversions and the lenient integer parsers against fixed inputs and
 * their expected outputs, covering round trips, malformed sequences and number edge cases.
 */
#include "platform/core/Text.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Text, Utf8RoundTripsThroughUtf16)
{
    // Each text must survive the round trip unchanged, including the empty string and texts with
    // multi-byte sequences.
    for (const std::string text : { "", "Vantor", "Volume\xE2\x80\x94", "\xE7\x81\xAF\xE5\x85\x89", "\xF0\x9F\x8E\xB9 keys" })
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
    // A code point above U+FFFF must come out as a surrogate pair of two code units, not one.
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x8E\xB9"), (std::u16string { 0xD83C, 0xDFB9 }));
}

TEST(Text, MalformedInputBecomesReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The counts show that some inputs give one replacement character per byte, while others give
    // one per rejected sequence.
    const Case cases[] = {
        { "a\x80" "b", u"a\uFFFDb" }, // stray continuation byte
        { "\xC0\xAF", u"\uFFFD\uFFFD" }, // overlong '/'
        { "\xED\xA0\x80", u"\uFFFD" }, // UTF-8 encoded surrogate
        { "\xE2\x82", u"\uFFFD" }, // truncated at the end
        { "\xF4\x90\x80\x80", u"\uFFFD" }, // beyond U+10FFFF
        { "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" }, // lead byte of nothing valid
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;

    // An unpaired high surrogate becomes the replacement character's three UTF-8 bytes and keeps
    // the unit after it; a lone low surrogate is handled the same way.
    EXPECT_EQ(Utf16ToUtf8(std::u16string { 0xD800, u'x' }), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string { 0xDC00 }), "\xEF\xBF\xBD");
}

TEST(Text, LenientNumbersFollowTheCRuntime)
{
    struct Case {
        const char* text;
        int decimal;
        int hex;
    };
    // Decimal parsing stops at the first non-digit and gives 0 when no digit is read; hex also
    // reads letters and a 0x prefix; values beyond int clamp to its limits.
    const Case cases[] = {
        { "1033", 1033, 0x1033 },
        { "  42xyz", 42, 0x42 },
        { "abc", 0, 0xABC },
        { "", 0, 0 },
        { "-7", -7, -7 },
        { "+3", 3, 3 },
        { "0x2A", 0, 0x2A },
        { "E0", 0, 0xE0 },
        { "99999999999", 2147483647, 2147483647 },
        { "-99999999999", -2147483647 - 1, -2147483647 - 1 },
        { "0x", 0, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseLenientInt(c.text), c.decimal) << c.text;
        EXPECT_EQ(ParseLenientHex(c.text), c.hex) << c.text;
    }
}
