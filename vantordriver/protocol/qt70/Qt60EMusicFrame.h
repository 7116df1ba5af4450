#pragma once

#include "vantordriver/protocol/SlotColours.h"

#include <array>
#include <cstdint>
#include <span>

// One music frame of the QT60E: (slot, red, green, blue) at 4 × slot in a 600-byte
// buffer, of which the first 512 bytes are streamed, so slots from 128 on never arrive.
inline constexpr size_t kQt60EMusicFrameSize = 600;
inline constexpr size_t kQt60EMusicFrameSent = 512;
std::array<uint8_t, kQt60EMusicFrameSize> BuildQt60EMusicFrame(std::span<const SlotColour> colours);
