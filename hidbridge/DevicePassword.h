#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace HidBridgeDescriptor {

// The password the H70 keyboards report. Kept as the default of a setting rather than
// only in code, so that a keyboard with another password can be used by changing the
// setting "DevicePassword" (12 hex digits) of the program's settings key.
constexpr std::array<uint8_t, 6> kBuiltInDevicePassword { 0x56, 0x35, 0x55, 0x44, 0x21, 0xA7 };

constexpr const char* kPasswordSettingKey = "Vantor";
constexpr const char* kPasswordSettingValue = "DevicePassword";

// The configured password: the setting when it holds 12 hex digits, else the built-in
// value (a malformed setting is logged and ignored).
std::array<uint8_t, 6> ConfiguredDevicePassword();

// The descriptor for a keyboard with the configured password.
std::string DescriptorFor(uint16_t vendorId, uint16_t productId);

} // namespace HidBridgeDescriptor
