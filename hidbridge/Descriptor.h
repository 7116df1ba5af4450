#pragma once


#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace HidBridgeDescriptor {

// A keyboard's identity and password as a descriptor carries them.
struct DeviceIdentity {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::array<uint8_t, 6> password {};
};

enum class DecodeResult : int {
    Ok = 0,
    Empty = -1,
    WrongLength = -2,
    NotHex = -3,
};

// A descriptor is 30 hex digits: three groups, each led by a key byte whose value less
// a fixed offset says how far the group's value bytes are rotated. It keeps the
// keyboard's password from being readable at sight; it is not encryption.
DecodeResult Decode(std::u16string_view descriptor, DeviceIdentity& identity);

// The descriptor for an identity, with fixed key bytes (so the same identity always
// gives the same descriptor). Upper-case hex.
std::string Encode(const DeviceIdentity& identity);

// Reads a password written as 12 hex digits ("5635554421a7"); false for anything else.
bool ParsePassword(std::string_view text, std::array<uint8_t, 6>& password);

} // namespace HidBridgeDescriptor
