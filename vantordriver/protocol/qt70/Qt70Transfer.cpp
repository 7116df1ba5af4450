#include "vantordriver/protocol/qt70/Qt70Transfer.h"

#include "vantordriver/device/DeviceList.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace {

using Packet = std::array<uint8_t, DeviceList::kPacketSize>;

constexpr uint8_t kQt70Frame = 0x04;
constexpr uint8_t kQt70End = 0x02;
constexpr uint8_t kQt70Commit = 0xF0;
constexpr uint8_t kQt80ReportId = 0x04;
constexpr uint8_t kQt80MacroArea = 0x15;
constexpr uint32_t kQt80ChunkPauseMs = 1;
constexpr size_t kQt80PayloadOffset = 8;

bool SendPacket(DeviceList& devices, int index, std::initializer_list<uint8_t> leading)
{
    std::array<uint8_t, DeviceList::kPacketSize> packet {};
    std::ranges::copy(leading, packet.begin());
    return devices.FeatureExchange(packet, index, ReadBack::On);
}

// The cable takes the reports as they come; the receiver answers each one.
bool SendQt80Packet(DeviceList& devices, int index, Packet packet, bool awaitAnswer)
{
    if (!awaitAnswer)
        return devices.OutputWrite(packet, index);
    return devices.OutputExchange(packet, index) >= 0;
}

} // namespace

bool SendQt70Transfer(DeviceList& devices, int index, const Qt70TransferFrame& frame, std::span<const uint8_t> data)
{
    bool allSent = SendPacket(devices, index, { kQt70Frame, frame.begin });
    allSent &= SendPacket(devices, index, { kQt70Frame, frame.kind, frame.p2, 0, 0, 0, 0, 0, frame.reportCount });
    Platform::WaitAtLeastMs(frame.pauseAroundDataMs);
    allSent &= devices.FeatureExchange(data, index, ReadBack::Off);
    Platform::WaitAtLeastMs(frame.pauseAroundDataMs);
    allSent &= SendPacket(devices, index, { kQt70Frame, kQt70End });
    if (frame.commit)
        allSent &= SendPacket(devices, index, { kQt70Frame, kQt70Commit });
    if (!allSent)
        Platform::Log(Platform::LogLevel::Warning, "keys", "transfer 0x%02x to the keyboard was not fully taken", frame.kind);
    return allSent;
}

Packet Qt80BeginPacket() { return { kQt80ReportId, 0x01, 0x00, 0x01 }; }
Packet Qt80EndPacket() { return { kQt80ReportId, 0x02, 0x00, 0x02 }; }

Packet Qt80ChunkPacket(uint8_t kind, const Qt80Chunk& chunk)
{
    Packet packet { kQt80ReportId, 0, 0, kind, chunk.length, static_cast<uint8_t>(chunk.offset),
        static_cast<uint8_t>(chunk.offset >> 8) };
    const size_t count = std::min(chunk.payload.size(), packet.size() - kQt80PayloadOffset);
    std::copy_n(chunk.payload.begin(), count, packet.begin() + kQt80PayloadOffset);
    return packet;
}

bool SendQt80Table(DeviceList& devices, int index, Qt80Link link, uint8_t kind, std::span<const Qt80Chunk> chunks)
{
    const bool receiver = link == Qt80Link::Receiver;
    bool allSent = SendQt80Packet(devices, index, Qt80BeginPacket(), receiver);
    if (receiver)
        Platform::WaitAtLeastMs(kQt80ChunkPauseMs);
    for (const Qt80Chunk& chunk : chunks) {
        allSent &= SendQt80Packet(devices, index, Qt80ChunkPacket(kind, chunk), receiver);
        Platform::WaitAtLeastMs(kQt80ChunkPauseMs);
    }
    allSent &= SendQt80Packet(devices, index, Qt80EndPacket(), receiver);
    return allSent;
}

bool SendQt80MacroArea(DeviceList& devices, int index, Qt80Link link, std::span<const Qt80Chunk> chunks)
{
    bool allSent = SendQt80Packet(devices, index, Qt80BeginPacket(), true);
    for (const Qt80Chunk& chunk : chunks) {
        allSent &= SendQt80Packet(devices, index, Qt80ChunkPacket(kQt80MacroArea, chunk), true);
        if (link == Qt80Link::Receiver)
            Platform::WaitAtLeastMs(kQt80ChunkPauseMs);
    }
    Platform::WaitAtLeastMs(kQt80ChunkPauseMs);
    allSent &= SendQt80Packet(devices, index, Qt80EndPacket(), true);
    return allSent;
}

bool SendQt60Report(DeviceList& devices, int index, const Qt60Report& report)
{
    if (report.size() != DeviceList::kLongPacketSize)
        return false;
    return devices.LongFeatureWrite(std::span<const uint8_t, DeviceList::kLongPacketSize>(report), index);
}

bool ExchangeQt60Report(DeviceList& devices, int index, Qt60Report& report)
{
    if (report.size() != DeviceList::kLongPacketSize)
        return false;
    Qt60Report answer = report;
    if (!devices.LongFeatureExchange(std::span<uint8_t, DeviceList::kLongPacketSize>(answer), index))
        return false;
    report = std::move(answer);
    return true;
}
