/*
 * Cuts QT80 images into the chunks the output reports carry. Qt80ChunkOf takes a slice of an image
 * at an offset, with the announced length kept apart from the payload. The key-table splitter adds
 * a fixed tail chunk for the cable and repeats the last chunk for the receiver. The macro splitter
 * follows the image's own length.
 */
#include "vantordriver/protocol/qt80/Qt80Chunks.h"

#include <algorithm>

namespace {

constexpr size_t kCableChunk = 56;
constexpr size_t kReceiverChunk = 24;
constexpr size_t kCableTableChunks = 6;
constexpr size_t kReceiverTableChunks = 16;
constexpr size_t kMacroImageHead = 16;

// Slots 112 to 127 of the cable keyboard are not taken from the table: it gets their
// factory entries, and bytes 50 and 53 past the announced length carry the third byte
// of slots 128 and 129.
Qt80Chunk FixedCableChunk()
{
    Qt80Chunk chunk;
    chunk.offset = 336;
    chunk.length = 48;
    chunk.payload.assign(kCableChunk, 0);
    // Slots 112 to 117 get 0x20 as their first byte, and 118 and 119 get 0xA0 with 0x30 or 0x31.
    for (size_t slot = 112; slot <= 117; ++slot)
        chunk.payload[3 * (slot - 112)] = 0x20;
    chunk.payload[3 * (118 - 112)] = 0xA0;
    chunk.payload[3 * (118 - 112) + 1] = 0x30;
    chunk.payload[3 * (119 - 112)] = 0xA0;
    chunk.payload[3 * (119 - 112) + 1] = 0x31;
    chunk.payload[50] = 0x20;
    chunk.payload[53] = 0x20;
    return chunk;
}

} // namespace

size_t Qt80ChunkSize(Qt80Link link) { return link == Qt80Link::Cable ? kCableChunk : kReceiverChunk; }

Qt80Chunk Qt80ChunkOf(std::span<const uint8_t> image, size_t offset, size_t length, size_t payloadLength)
{
    Qt80Chunk chunk;
    // The offset is kept in 16 bits and the length in 8.
    chunk.offset = static_cast<uint16_t>(offset);
    chunk.length = static_cast<uint8_t>(length);
    const size_t available = offset < image.size() ? image.size() - offset : 0;
    // The start is clamped to the image's end, so an offset past it gives an empty payload. For
    // example, offset 380 of a 400-byte table with payload 24 gives 20 bytes.
    const auto from = image.subspan(std::min(offset, image.size()), std::min(payloadLength, available));
    chunk.payload.assign(from.begin(), from.end());
    return chunk;
}

std::vector<Qt80Chunk> Qt80KeyTableChunks(std::span<const uint8_t> table, Qt80Link link)
{
    const size_t size = Qt80ChunkSize(link);
    const size_t count = link == Qt80Link::Cable ? kCableTableChunks : kReceiverTableChunks;
    std::vector<Qt80Chunk> chunks;
    for (size_t i = 0; i < count; ++i)
        chunks.push_back(Qt80ChunkOf(table, i * size, size, size));
    if (link == Qt80Link::Cable)
        chunks.push_back(FixedCableChunk());
    else
        chunks.push_back(chunks.back());
    return chunks;
}

std::vector<Qt80Chunk> Qt80MacroChunks(std::span<const uint8_t> image, Qt80Link link)
{
    const size_t size = Qt80ChunkSize(link);
    std::vector<Qt80Chunk> chunks;
    // The <= adds a chunk at image.size() when the size is a multiple of the chunk size. An empty
    // image gives one chunk with length 0.
    for (size_t offset = 0; offset <= image.size(); offset += size) {
        size_t length = std::min(size, image.size() - offset);
        if (offset == 0 && image.size() < size)
            length = image.size() - std::min(image.size(), kMacroImageHead);
        chunks.push_back(Qt80ChunkOf(image, offset, length, std::min(size, image.size() - offset)));
    }
    return chunks;
}
