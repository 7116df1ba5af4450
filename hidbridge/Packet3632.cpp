/*
 * Builds the 3632 report and computes its checksum, the low byte of the sum of bytes 0..18.
 */
#include "hidbridge/Packet3632.h"

#include <algorithm>
#include <numeric>

namespace Packet3632 {

uint8_t ChecksumOf(std::span<const uint8_t> packet)
{
    // Byte 19 is left out, so a packet can be checked with its checksum already in place; a
    // shorter span is summed whole.
    const auto bytes = packet.first(std::min(packet.size(), kSize - 1));
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

Packet Build(uint8_t command, uint8_t packages, uint8_t index, int subIndex, std::span<const uint8_t> payload)
{
    const size_t length = std::min(payload.size(), kMaxPayload);
    Packet packet {};
    packet[0] = kReportId;
    packet[Command] = command;
    packet[Packages] = packages;
    packet[Index] = index;
    // The sub-index goes in the high nibble and the length in the low nibble: sub-index 2 with 14
    // bytes gives 0x2E.
    packet[SubIndexAndLength] = static_cast<uint8_t>((subIndex << 4) | static_cast<int>(length));
    std::copy_n(payload.begin(), length, packet.begin() + kPayloadOffset);
    packet[Checksum] = ChecksumOf(packet);
    return packet;
}

} // namespace Packet3632
