/*
 * Frames QT80 writes as a begin report, then the chunk or mode reports, then an end report. Each
 * report goes through DeviceList either as a bare write or as an exchange that waits for the
 * device's answer, and SendPacket picks between the two. The three senders differ only in which
 * reports wait and where the 1 ms pauses fall. Failures are ANDed into one result, so a failed
 * report still lets the rest go out.
 */
#include "vantordriver/protocol/qt80/Qt80Transfers.h"

#include "vantordriver/device/DeviceList.h"
#include "vantordriver/protocol/qt80/Qt80LightPackets.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace {

using Packet = std::array<uint8_t, DeviceList::kPacketSize>;

constexpr uint32_t kChunkPauseMs = 1;
constexpr size_t kPayloadOffset = 8;

// The cable takes the reports as they come; the receiver answers each one.
bool SendPacket(DeviceList& devices, int index, Packet packet, bool awaitAnswer)
{
    if (!awaitAnswer)
        return devices.OutputWrite(packet, index);
    return devices.OutputExchange(packet, index) >= 0;
}

} // namespace

Packet Qt80BeginPacket() { return { kQt80ReportId, 0x01, 0x00, 0x01 }; }
Packet Qt80EndPacket() { return { kQt80ReportId, 0x02, 0x00, 0x02 }; }

Packet Qt80ChunkPacket(uint8_t kind, const Qt80Chunk& chunk)
{
    // Chunk layout: byte 0 is the report id, byte 3 the kind, byte 4 the chunk length, and bytes 5
    // and 6 the offset low byte first (offset 0x0123 gives 0x23, 0x01); bytes 1, 2 and 7 stay
    // zero.
    Packet packet { kQt80ReportId, 0, 0, kind, chunk.length, static_cast<uint8_t>(chunk.offset),
        static_cast<uint8_t>(chunk.offset >> 8) };
    // At most 56 payload bytes fit from byte 8 of the 64-byte report; a longer payload is cut
    // there.
    const size_t count = std::min(chunk.payload.size(), packet.size() - kPayloadOffset);
    std::copy_n(chunk.payload.begin(), count, packet.begin() + kPayloadOffset);
    return packet;
}

bool SendQt80Table(DeviceList& devices, int index, Qt80Link link, uint8_t kind, std::span<const Qt80Chunk> chunks)
{
    const bool receiver = link == Qt80Link::Receiver;
    bool allSent = SendPacket(devices, index, Qt80BeginPacket(), receiver);
    if (receiver)
        Platform::WaitAtLeastMs(kChunkPauseMs);
    for (const Qt80Chunk& chunk : chunks) {
        allSent &= SendPacket(devices, index, Qt80ChunkPacket(kind, chunk), receiver);
        Platform::WaitAtLeastMs(kChunkPauseMs);
    }
    allSent &= SendPacket(devices, index, Qt80EndPacket(), receiver);
    return allSent;
}

bool SendQt80MacroArea(DeviceList& devices, int index, Qt80Link link, std::span<const Qt80Chunk> chunks)
{
    // Unlike the tables, every report here waits for its answer on both links; only the pause
    // after each chunk depends on the link.
    bool allSent = SendPacket(devices, index, Qt80BeginPacket(), true);
    for (const Qt80Chunk& chunk : chunks) {
        allSent &= SendPacket(devices, index, Qt80ChunkPacket(Qt80Kind::kMacroArea, chunk), true);
        if (link == Qt80Link::Receiver)
            Platform::WaitAtLeastMs(kChunkPauseMs);
    }
    Platform::WaitAtLeastMs(kChunkPauseMs);
    allSent &= SendPacket(devices, index, Qt80EndPacket(), true);
    return allSent;
}

bool SendQt80LightMode(DeviceList& devices, int index, Qt80Link link, uint8_t mode)
{
    const bool receiver = link == Qt80Link::Receiver;
    bool allSent = SendPacket(devices, index, Qt80BeginPacket(), receiver);
    if (receiver)
        Platform::WaitAtLeastMs(kChunkPauseMs);
    allSent &= SendPacket(devices, index, Qt80LightModePacket(mode, link), receiver);
    if (receiver)
        Platform::WaitAtLeastMs(kChunkPauseMs);
    allSent &= SendPacket(devices, index, Qt80EndPacket(), receiver);
    return allSent;
}
