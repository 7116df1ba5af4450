#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Flashdesk {

// The four key bytes stored after an embedded image; each becomes one key word.
using ImageKey = std::array<uint8_t, 4>;

// The embedded image is kept in TEA-enciphered 8-byte blocks (two big-endian words,
// 32 iterations, our own delta constant); a trailing part shorter than a block is
// left as it is. The cipher only keeps the image from being read as plain bytes in
// the program file: the key travels with it.
void EncipherImage(std::span<uint8_t> image, const ImageKey& key);
void DecipherImage(std::span<uint8_t> image, const ImageKey& key);

} // namespace Flashdesk
