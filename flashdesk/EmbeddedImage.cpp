/*
 * Writes and finds the record that ties a firmware image and its keyboard's USB ids to a program
 * file. MakeImageRecord lays out a 12-byte header, then the image enciphered in place, then the
 * key. FindImageRecord scans any bytes for that header, checks that the stated length fits, and
 * deciphers the image with the key found right after it.
 */
#include "flashdesk/EmbeddedImage.h"

#include "flashdesk/HexImage.h"
#include "platform/core/Files.h"

#include <cstring>

namespace Flashdesk {
namespace {

// The marker and the tag are compared piece by piece and never kept as one constant,
// so that the program file holds the sequence only where a record was appended to it.
constexpr uint8_t kMarkerFirst = 0x5A;
constexpr uint8_t kMarkerSecond = 0xA5;
constexpr char kTag[4] = { 'Q', 'M', 'C', 'U' };
// Two marker bytes, four tag bytes and three two-byte words.
constexpr size_t kHeaderSize = 12;
constexpr size_t kKeySize = 4;

uint16_t ReadWord(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

void AppendWord(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value));
}

} // namespace

std::vector<uint8_t> MakeImageRecord(uint16_t vendorId, uint16_t productId, std::span<const uint8_t> image,
    const ImageKey& key)
{
    std::vector<uint8_t> record;
    record.reserve(kHeaderSize + image.size() + kKeySize);
    record.push_back(kMarkerFirst);
    record.push_back(kMarkerSecond);
    for (char c : kTag)
        record.push_back(static_cast<uint8_t>(c));
    AppendWord(record, vendorId);
    AppendWord(record, productId);
    // A 100-byte image gives length bytes 0x00 0x64 and a record of 12 + 100 + 4 = 116 bytes.
    AppendWord(record, static_cast<uint16_t>(image.size()));
    const size_t imageStart = record.size();
    record.insert(record.end(), image.begin(), image.end());
    EncipherImage(std::span(record).subspan(imageStart), key);
    record.insert(record.end(), key.begin(), key.end());
    return record;
}

std::optional<EmbeddedImage> FindImageRecord(std::span<const uint8_t> bytes)
{
    const uint8_t* const end = bytes.data() + bytes.size();
    for (const uint8_t* at = bytes.data(); at + kHeaderSize <= end; ++at) {
        // memchr jumps to the next candidate first marker byte; the loop's increment then steps
        // one past a candidate that fails, so overlapping candidates are still tried.
        at = static_cast<const uint8_t*>(std::memchr(at, kMarkerFirst, static_cast<size_t>(end - at)));
        if (!at || at + kHeaderSize > end)
            break;
        if (at[1] != kMarkerSecond || std::memcmp(at + 2, kTag, sizeof kTag) != 0)
            continue;
        const size_t length = ReadWord(at + 10);
        // The key sits directly after the image, so the remaining bytes must cover header, image
        // and four key bytes.
        if (length > kMaxImageSize || static_cast<size_t>(end - at) < kHeaderSize + length + kKeySize)
            continue;
        EmbeddedImage found;
        found.vendorId = ReadWord(at + 6);
        found.productId = ReadWord(at + 8);
        found.image.assign(at + kHeaderSize, at + kHeaderSize + length);
        ImageKey key;
        std::memcpy(key.data(), at + kHeaderSize + length, kKeySize);
        DecipherImage(found.image, key);
        return found;
    }
    return std::nullopt;
}

std::optional<EmbeddedImage> ReadEmbeddedImage(const std::string& programPath)
{
    const std::optional<std::string> program = Platform::ReadWholeFile(programPath);
    if (!program)
        return std::nullopt;
    return FindImageRecord(std::span(reinterpret_cast<const uint8_t*>(program->data()), program->size()));
}

} // namespace Flashdesk
