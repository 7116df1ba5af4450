/*
 * Builds the QT80 light reports. These are the fixed light-mode packet and the colour table with
 * its slot colours. The table is cut into chunks with Qt80ChunkOf, in a layout that differs for
 * cable and receiver.
 */
#include "vantordriver/protocol/qt80/Qt80LightPackets.h"

namespace {

constexpr size_t kCableFullChunks = 6;
constexpr uint16_t kCableLastOffset = 336;
constexpr uint8_t kCableLastLength = 48;
constexpr size_t kReceiverChunks = 16;

} // namespace

std::array<uint8_t, 64> Qt80LightModePacket(uint8_t mode, Qt80Link link)
{
    const bool receiver = link == Qt80Link::Receiver;
    std::array<uint8_t, 64> packet { kQt80ReportId, static_cast<uint8_t>(receiver ? 0x24 : 0x00), 0x03, 0x06,
        static_cast<uint8_t>(receiver ? 0x18 : 0x38), 0x00, 0x00, 0x00,
        0x00, mode, 0x04, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF };
    // Byte 28 is set apart from the listed bytes; the rest of the packet stays 0.
    packet[28] = 0x01;
    return packet;
}

std::vector<uint8_t> BuildQt80ColourTable(std::span<const SlotColour> colours)
{
    std::vector<uint8_t> table(kQt80ColourTableSize);
    for (const SlotColour& colour : colours) {
        // Slot 0 wraps this value, but the slot < 1 test rejects it. Slot 133 ends at byte 399,
        // and any slot above that is skipped.
        const size_t at = 3 * static_cast<size_t>(colour.slot - 1);
        if (colour.slot < 1 || at + 3 > table.size())
            continue;
        table[at] = RedOf(colour.colour);
        table[at + 1] = GreenOf(colour.colour);
        table[at + 2] = BlueOf(colour.colour);
    }
    return table;
}

std::vector<Qt80Chunk> Qt80ColourTableChunks(std::span<const uint8_t> table, Qt80Link link)
{
    const size_t size = Qt80ChunkSize(link);
    std::vector<Qt80Chunk> chunks;
    if (link == Qt80Link::Receiver) {
        for (size_t i = 0; i < kReceiverChunks; ++i)
            chunks.push_back(Qt80ChunkOf(table, i * size, size, size));
        return chunks;
    }
    for (size_t i = 0; i < kCableFullChunks; ++i)
        chunks.push_back(Qt80ChunkOf(table, i * size, size, size));
    // The last chunk is announced as 48 bytes, but it carries bytes 336 to 391.
    chunks.push_back(Qt80ChunkOf(table, kCableLastOffset, kCableLastLength, size));
    return chunks;
}
