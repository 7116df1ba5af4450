#pragma once

#include "vantordriver/protocol/qt80/Qt80Chunks.h"
#include "vantordriver/protocol/SlotColours.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// What the QT80 (cable and 2.4G receiver) takes for its lights.

// The light-mode output report that goes between begin and end.
std::array<uint8_t, 64> Qt80LightModePacket(uint8_t mode, Qt80Link link);

// The colour table: (red, green, blue) of each LED slot s at 3 × (s − 1), in a 400-byte
// buffer.
inline constexpr size_t kQt80ColourTableSize = 400;
std::vector<uint8_t> BuildQt80ColourTable(std::span<const SlotColour> colours);
// Its chunks. Cable: six of 56 bytes from offset 0, then one announced as 48 bytes at
// 336 that carries the buffer from there. Receiver: sixteen of 24 bytes from 0 to 360.
std::vector<Qt80Chunk> Qt80ColourTableChunks(std::span<const uint8_t> table, Qt80Link link);
