#pragma once

#include "flashdesk/ImageCipher.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Flashdesk {

// The firmware a Flashdesk program file carries, and the USB ids of the keyboard it
// is meant for in that keyboard's normal mode.
struct EmbeddedImage {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::vector<uint8_t> image; // deciphered
};

// The record as it is stored: marker 0x5A 0xA5, tag "QMCU", vendor id, product id
// and image length (big-endian), the enciphered image, the four key bytes.
std::vector<uint8_t> MakeImageRecord(uint16_t vendorId, uint16_t productId, std::span<const uint8_t> image,
    const ImageKey& key);

// The first well-formed record in bytes, deciphered; nothing when there is none. A
// marker whose length passes 60 KB or whose record is cut off by the end of the
// bytes is not a record, and the search goes on after it.
std::optional<EmbeddedImage> FindImageRecord(std::span<const uint8_t> bytes);

// The record of a program file, by default the running program's own.
std::optional<EmbeddedImage> ReadEmbeddedImage(const std::string& programPath = "/proc/self/exe");

} // namespace Flashdesk
