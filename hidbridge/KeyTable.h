#pragma once

#include <cstdint>
#include <optional>

namespace HidBridgeKeys {

// The library's one table of (HID usage, Windows virtual key) pairs, searched from the
// first row in both directions, so the first match wins: usage 0x20 ("3") also stands
// in the last row for the special virtual key 0xFA and always reads back as 0x33.
std::optional<uint8_t> UsageFromVirtualKey(uint8_t virtualKey);
std::optional<uint8_t> VirtualKeyFromUsage(uint8_t usage);

} // namespace HidBridgeKeys
