#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace HidBridgeKeys {

// A key matrix entry as the keyboard stores it: d0 (kind) .. d3.
using MatrixEntry = std::array<uint8_t, 4>;

// Translates a caller's key action (b0 = lowest byte) into the keyboard's entry. For a
// plain key the virtual key in b3 is replaced by its HID usage, in the caller's action
// too: that is what the caller's array holds afterwards.
MatrixEntry MatrixEntryFromKeyAction(uint32_t& action);

// Translates a keyboard entry back into a caller's key action; entries no rule covers
// leave the caller's value as it was.
uint32_t KeyActionFromMatrixEntry(const MatrixEntry& entry, uint32_t previous);

// One macro event (4 bytes) for a key or button code, or nothing for a code the key
// table does not know.
std::optional<std::array<uint8_t, 4>> EncodeMacroEvent(int32_t keyCode, bool pressed, int32_t delayMs);

} // namespace HidBridgeKeys
