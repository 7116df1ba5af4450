/*
 * Applies a TEA-style block cipher in place over the image, 8 bytes at a time. ForEachBlock reads
 * each block as two big-endian words, hands them to the round function and writes them back in the
 * same byte order. Enciphering and deciphering share that framing and differ only in the direction
 * of the rounds.
 */
#include "flashdesk/ImageCipher.h"

namespace Flashdesk {
namespace {

constexpr uint32_t kDelta = 0x52A7C3E1;
constexpr int kIterations = 32;
constexpr size_t kBlockSize = 8;

uint32_t ReadBigEndian(const uint8_t* bytes)
{
    return uint32_t { bytes[0] } << 24 | uint32_t { bytes[1] } << 16 | uint32_t { bytes[2] } << 8 | bytes[3];
}

void WriteBigEndian(uint8_t* bytes, uint32_t value)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
}

template <typename BlockFunction>
void ForEachBlock(std::span<uint8_t> image, BlockFunction transform)
{
    // Only whole blocks are transformed. A 13-byte image has one block at offset 0 and its last 5
    // bytes stay untouched; an image under 8 bytes is left as it is.
    for (size_t offset = 0; offset + kBlockSize <= image.size(); offset += kBlockSize) {
        uint8_t* block = image.data() + offset;
        uint32_t v0 = ReadBigEndian(block);
        uint32_t v1 = ReadBigEndian(block + 4);
        transform(v0, v1);
        WriteBigEndian(block, v0);
        WriteBigEndian(block + 4, v1);
    }
}

} // namespace

void EncipherImage(std::span<uint8_t> image, const ImageKey& key)
{
    // Each key byte widens to a word between 0 and 255.
    const uint32_t k0 = key[0], k1 = key[1], k2 = key[2], k3 = key[3];
    ForEachBlock(image, [&](uint32_t& v0, uint32_t& v1) {
        uint32_t sum = 0;
        for (int i = 0; i < kIterations; ++i) {
            sum += kDelta;
            v0 += ((v1 << 4) + k0) ^ (v1 + sum) ^ ((v1 >> 5) + k1);
            v1 += ((v0 << 4) + k2) ^ (v0 + sum) ^ ((v0 >> 5) + k3);
        }
    });
}

void DecipherImage(std::span<uint8_t> image, const ImageKey& key)
{
    const uint32_t k0 = key[0], k1 = key[1], k2 = key[2], k3 = key[3];
    ForEachBlock(image, [&](uint32_t& v0, uint32_t& v1) {
        // The product wraps in 32-bit unsigned arithmetic, giving the sum that the 32nd
        // enciphering round ended with. The rounds then undo v1 before v0, the reverse of the
        // enciphering order, and step the sum down afterwards.
        uint32_t sum = kDelta * kIterations;
        for (int i = 0; i < kIterations; ++i) {
            v1 -= ((v0 << 4) + k2) ^ (v0 + sum) ^ ((v0 >> 5) + k3);
            v0 -= ((v1 << 4) + k0) ^ (v1 + sum) ^ ((v1 >> 5) + k1);
            sum -= kDelta;
        }
    });
}

} // namespace Flashdesk
