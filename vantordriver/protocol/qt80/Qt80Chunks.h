#pragma once

#include "vantordriver/device/DeviceTypes.h"

#include <cstdint>
#include <span>
#include <vector>

// How the QT80 family's images travel: output reports that each carry one chunk of an
// image, its length and its device offset (little-endian). The cable takes 56 bytes a
// report, the 2.4G receiver 24, both with report id 0x04.

inline constexpr uint8_t kQt80ReportId = 0x04;

struct Qt80Chunk {
    uint16_t offset = 0;
    uint8_t length = 0; // as announced in the report
    std::vector<uint8_t> payload; // the report's bytes from p8; may run past length
};

size_t Qt80ChunkSize(Qt80Link link);

// The chunk at offset of an image: length as announced, and up to payloadLength bytes of
// the image from offset on (fewer where the image ends).
Qt80Chunk Qt80ChunkOf(std::span<const uint8_t> image, size_t offset, size_t length, size_t payloadLength);

// The key table (the 400-byte buffer of BuildQt80KeyTable). Cable: six chunks cover
// table bytes 0 to 335, then a fixed chunk for slots 112 to 127, so assignments of the
// slots from 112 on never reach the cable keyboard. Receiver: sixteen chunks cover
// bytes 0 to 383 and the last one goes twice.
std::vector<Qt80Chunk> Qt80KeyTableChunks(std::span<const uint8_t> table, Qt80Link link);

// The macro image (Qt80MacroImage): chunks at every multiple of the chunk size up to
// the image length, each as long as what is left of the image (an image ending on a
// chunk boundary is followed by an empty chunk). An image shorter than one chunk goes
// in a single chunk whose length byte counts only the macros after the 16-byte head,
// as the keyboards have always been sent it; the report still carries the whole image.
std::vector<Qt80Chunk> Qt80MacroChunks(std::span<const uint8_t> image, Qt80Link link);
