#pragma once

#include "vantordriver/keys/MacroAreaLimit.h"
#include "vantordriver/keys/StoredMacro.h"

#include <cstdint>
#include <span>
#include <vector>

// The QT80's macro area as an image from device offset 0: 0xAA 0x55 and 14 zero bytes,
// then one 16-bit device offset per macro, then the blocks back to back. A block is a
// 4-byte header (record count, little-endian, then 0, 0) and one 4-byte record per
// step that is not a delay: (delay lo, delay hi, kind, code), the delay being the one
// that follows the step (0 when another step follows at once). Kinds: key down 0x8A,
// key up 0x0A (with the usage), mouse down 0x81, mouse up 0x01 (with the button).

inline constexpr size_t kQt80MacroImageHead = 16;

struct Qt80MacroImage {
    MacroAreaStatus status = MacroAreaStatus::NoMacros;
    std::vector<uint8_t> bytes; // 16 + L bytes
};

Qt80MacroImage BuildQt80MacroImage(std::span<const StoredMacro> macros);
