#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The 20-byte report of the 3632 family, in both directions: report id, command,
// package count, package index, sub-index and payload length in one byte, up to 14
// payload bytes, and the sum of the first 19 bytes.
namespace Packet3632 {

constexpr uint8_t kReportId = 0x13;
constexpr size_t kSize = 20;
constexpr size_t kMaxPayload = 14;
constexpr size_t kPayloadOffset = 5;

enum Byte : size_t {
    Command = 1,
    Packages = 2,
    Index = 3,
    SubIndexAndLength = 4,
    Checksum = 19,
};

using Packet = std::array<uint8_t, kSize>;

uint8_t ChecksumOf(std::span<const uint8_t> packet);

// A packet carrying payload (at most 14 bytes; more is cut) with its checksum.
Packet Build(uint8_t command, uint8_t packages, uint8_t index, int subIndex, std::span<const uint8_t> payload);

// The payload length a received packet announces (low nibble of byte 4).
inline size_t AnnouncedLength(const Packet& packet) { return packet[SubIndexAndLength] & 0x0F; }

} // namespace Packet3632
