/*
 * Tests the text descriptor that carries a device's vendor id, product id and six-byte password.
 * Encode produces 30 hex characters, and Decode reads them back. Value bytes are rotated by the
 * key byte of their group. Malformed texts get their own result and leave a zeroed identity, and
 * ParsePassword takes exactly twelve hex digits.
 */
#include "hidbridge/Descriptor.h"

#include "platform/core/Text.h"

#include <gtest/gtest.h>

using namespace HidBridgeDescriptor;

TEST(Descriptor, EncodeDecodeRoundTrip)
{
    const DeviceIdentity identities[] = {
        { 0x258A, 0x010C, { 0x56, 0x35, 0x55, 0x44, 0x21, 0xA7 } },
        { 0x0000, 0xFFFF, { 0, 0, 0, 0, 0, 0 } },
        { 0x8001, 0x7F80, { 0xFF, 0x01, 0x80, 0x7F, 0x10, 0x08 } },
    };
    for (const DeviceIdentity& identity : identities) {
        const std::string text = Encode(identity);
        // Every identity encodes to 30 characters, including all-zero fields and fields with the
        // high bit set.
        ASSERT_EQ(text.size(), 30u);
        DeviceIdentity decoded;
        // Decode takes UTF-16 text, so the UTF-8 from Encode is converted first.
        ASSERT_EQ(Decode(Platform::Utf8ToUtf16(text), decoded), DecodeResult::Ok) << text;
        EXPECT_EQ(decoded.vendorId, identity.vendorId);
        EXPECT_EQ(decoded.productId, identity.productId);
        EXPECT_EQ(decoded.password, identity.password);
    }
}

TEST(Descriptor, ValueBytesAreRotatedByTheirGroupKey)
{
    // Key byte 0x5A rotates by 0, 0x5B by 1: product low 0x0C is carried as 0x18.
    DeviceIdentity identity;
    // The text is three groups of 8, 8 and 14 hex digits, each led by its key byte. Under key
    // 0x5B, 0x0C rotated left by one bit is 0x18.
    ASSERT_EQ(Decode(u"5A8A0025" "5B180002" "5A010203040506", identity), DecodeResult::Ok);
    EXPECT_EQ(identity.vendorId, 0x258A);
    EXPECT_EQ(identity.productId, 0x010C);
    EXPECT_EQ(identity.password, (std::array<uint8_t, 6> { 1, 2, 3, 4, 5, 6 }));
    // Lower-case hex is accepted.
    ASSERT_EQ(Decode(u"5a8a0025" "5b180002" "5a0102030405ff", identity), DecodeResult::Ok);
    // An ff digit pair checks that values above 0x7F survive decoding.
    EXPECT_EQ(identity.password[5], 0xFF);
}

TEST(Descriptor, MalformedDescriptorsFailAndLeaveZeroes)
{
    struct Case {
        std::u16string text;
        DecodeResult result;
    };
    // Length is checked apart from hex: 29 and 31 characters are wrong lengths, while 30
    // characters holding a letter, a space or a non-ASCII digit are not hex.
    const Case cases[] = {
        { u"", DecodeResult::Empty },
        { std::u16string(29, u'1'), DecodeResult::WrongLength },
        { std::u16string(31, u'1'), DecodeResult::WrongLength },
        { std::u16string(28, u'1') + u"g1", DecodeResult::NotHex },
        { std::u16string(28, u'1') + u" 1", DecodeResult::NotHex },
        { std::u16string(28, u'1') + u"\u0661\u0661", DecodeResult::NotHex }, // Arabic-Indic digit one
    };
    for (const Case& c : cases) {
        // The identity starts non-zero, so the checks below prove that Decode clears it on every
        // failure.
        DeviceIdentity identity { 1, 2, { 3 } };
        EXPECT_EQ(Decode(c.text, identity), c.result);
        EXPECT_EQ(identity.vendorId, 0);
        EXPECT_EQ(identity.productId, 0);
        EXPECT_EQ(identity.password, (std::array<uint8_t, 6> {}));
    }
}

TEST(Descriptor, ParsePasswordTakesTwelveHexDigits)
{
    std::array<uint8_t, 6> password {};
    EXPECT_TRUE(ParsePassword("5635554421a7", password));
    EXPECT_EQ(password, (std::array<uint8_t, 6> { 0x56, 0x35, 0x55, 0x44, 0x21, 0xA7 }));
    // Each of these is rejected: empty, one digit short, one digit over, or holding a non-hex
    // digit.
    for (const char* bad : { "", "5635554421a", "5635554421a7f", "5635554421ag" })
        EXPECT_FALSE(ParsePassword(bad, password)) << bad;
    EXPECT_EQ(password[5], 0xA7) << "a rejected text leaves the password as it was";
}
