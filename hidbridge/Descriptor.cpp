/*
 * Converts a keyboard identity to and from a 30-hex-digit text of 15 bytes, arranged as three
 * groups that each start with a key byte. Decode parses the digits, turns each key byte into a
 * rotation of 0 to 7 and rotates the group's value bytes right. Encode rotates them left using
 * fixed keys, so decoding an encoded identity gives it back. Decode and ParsePassword share
 * HexValue, which accepts either letter case.
 */
#include "hidbridge/Descriptor.h"

#include <bit>

namespace HidBridgeDescriptor {
namespace {

constexpr int kDescriptorDigits = 30;
constexpr uint8_t kRotationOffset = 0x5A;

// The key bytes Encode writes; any key byte decodes, these are just ours.
constexpr uint8_t kVendorKey = 0x5D; // rotate by 3
constexpr uint8_t kProductKey = 0xA7; // rotate by 5
constexpr uint8_t kPasswordKey = 0x33; // rotate by 1
constexpr uint8_t kFiller = 0xC4;

// The subtraction wraps in uint8_t before the mask is applied: key 0x50 gives 0xF6 and so rotation
// 6, while key 0x5A gives rotation 0.
int RotationFor(uint8_t key) { return static_cast<uint8_t>(key - kRotationOffset) & 7; }

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

int HexValue(char c) { return HexValue(static_cast<char16_t>(static_cast<unsigned char>(c))); }

} // namespace

DecodeResult Decode(std::u16string_view descriptor, DeviceIdentity& identity)
{
    // The identity is cleared first, so every failure leaves it all zeros.
    identity = {};
    if (descriptor.empty())
        return DecodeResult::Empty;
    if (descriptor.size() != kDescriptorDigits)
        return DecodeResult::WrongLength;

    std::array<uint8_t, kDescriptorDigits / 2> bytes {};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(descriptor[2 * i]);
        const int low = HexValue(descriptor[2 * i + 1]);
        if (high < 0 || low < 0)
            return DecodeResult::NotHex;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }

    // Byte layout: 0 is the vendor key, 1 and 3 are the vendor low and high bytes, 4 is the
    // product key, 5 and 7 are the product low and high bytes, 8 is the password key and 9 to 14
    // are the password. Bytes 2 and 6 are never read. For example, key 0x5D gives rotation 3,
    // which turns byte 0x08 into 0x01.
    auto value = [&](size_t index, uint8_t key) {
        return std::rotr(bytes[index], RotationFor(key));
    };
    identity.vendorId = static_cast<uint16_t>(value(1, bytes[0]) | value(3, bytes[0]) << 8);
    identity.productId = static_cast<uint16_t>(value(5, bytes[4]) | value(7, bytes[4]) << 8);
    for (size_t i = 0; i < identity.password.size(); ++i)
        identity.password[i] = value(9 + i, bytes[8]);
    return DecodeResult::Ok;
}

std::string Encode(const DeviceIdentity& identity)
{
    auto scramble = [](uint8_t byte, uint8_t key) { return std::rotl(byte, RotationFor(key)); };
    const uint8_t bytes[] = {
        kVendorKey,
        scramble(static_cast<uint8_t>(identity.vendorId), kVendorKey),
        kFiller,
        scramble(static_cast<uint8_t>(identity.vendorId >> 8), kVendorKey),
        kProductKey,
        scramble(static_cast<uint8_t>(identity.productId), kProductKey),
        kFiller,
        scramble(static_cast<uint8_t>(identity.productId >> 8), kProductKey),
        kPasswordKey,
        scramble(identity.password[0], kPasswordKey),
        scramble(identity.password[1], kPasswordKey),
        scramble(identity.password[2], kPasswordKey),
        scramble(identity.password[3], kPasswordKey),
        scramble(identity.password[4], kPasswordKey),
        scramble(identity.password[5], kPasswordKey),
    };
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (uint8_t byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

bool ParsePassword(std::string_view text, std::array<uint8_t, 6>& password)
{
    if (text.size() != 12)
        return false;
    std::array<uint8_t, 6> parsed {};
    for (size_t i = 0; i < parsed.size(); ++i) {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        parsed[i] = static_cast<uint8_t>(high << 4 | low);
    }
    // The password is assigned only after all 12 digits parse, so a bad text leaves it untouched.
    password = parsed;
    return true;
}

} // namespace HidBridgeDescriptor
