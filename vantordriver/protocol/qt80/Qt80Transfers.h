#pragma once

#include "vantordriver/protocol/qt80/Qt80Chunks.h"

#include <array>
#include <cstdint>
#include <span>

class DeviceList;

// The QT80 family's framings (cable and 2.4G receiver): everything goes between a
// begin and an end report; the cable writes without waiting for an answer, the
// receiver waits for each. Each answers true when every exchange succeeded; a failed
// exchange does not stop the ones after it.

// What a chunk report names in p3.
namespace Qt80Kind {
inline constexpr uint8_t kKeyTable = 0x09;
inline constexpr uint8_t kColourTable = 0x0B;
inline constexpr uint8_t kMacroArea = 0x15;
} // namespace Qt80Kind

// An image in chunks of one kind (key table, colour table): the receiver gets 1 ms
// after begin; every chunk is followed by 1 ms.
bool SendQt80Table(DeviceList& devices, int index, Qt80Link link, uint8_t kind, std::span<const Qt80Chunk> chunks);

// The macro area: every report waits for its answer; the receiver gets 1 ms after
// each chunk, both 1 ms before end.
bool SendQt80MacroArea(DeviceList& devices, int index, Qt80Link link, std::span<const Qt80Chunk> chunks);

// A light mode (Qt80LightModePacket) between begin and end; the receiver needs a
// millisecond after begin and after the mode.
bool SendQt80LightMode(DeviceList& devices, int index, Qt80Link link, uint8_t mode);

// The packets: begin, end and one chunk of an image.
std::array<uint8_t, 64> Qt80BeginPacket();
std::array<uint8_t, 64> Qt80EndPacket();
std::array<uint8_t, 64> Qt80ChunkPacket(uint8_t kind, const Qt80Chunk& chunk);
