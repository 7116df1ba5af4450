#pragma once

#include "vantordriver/keys/MacroAreaLimit.h"
#include "vantordriver/keys/StoredMacro.h"

#include <cstdint>
#include <span>
#include <vector>

// The macro area of the QT70 and QT60E: an offset table of 100 entries (4 bytes each,
// the block's offset little-endian, or FF FF FF FF for a macro without steps), then one
// block per macro from offset 400: an 8-byte header with the record count, then
// 4-byte records (delay lo, delay hi, 0, 0x50; key 0, 0, usage, 0xB0 down / 0x30 up;
// mouse 0, 0, button, 0x90 down / 0x10 up). The area ends with 0xAA 0x55 at the end of
// the last report it is sent in.

inline constexpr size_t kQt70MacroAreaCapacity = 3200;
inline constexpr size_t kQt70MacroTableSize = 400;

struct Qt70MacroArea {
    MacroAreaStatus status = MacroAreaStatus::NoMacros;
    // 64 x (reportCount + 1) bytes, the transfer length; the exchange sends all but the
    // last 64.
    std::vector<uint8_t> bytes;
    uint8_t reportCount = 0; // the header's p8
};

Qt70MacroArea BuildQt70MacroArea(std::span<const StoredMacro> macros);
