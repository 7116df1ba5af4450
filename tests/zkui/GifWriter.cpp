/*
 * Encodes solid-colour animation frames as a GIF. A palette of up to four colours is gathered from
 * the frames, then each frame is written as a delay block followed by image data. PixelCodes puts
 * a clear code before every pixel, so the LZW table never grows and every code stays 3 bits wide.
 */
#include "tests/zkui/GifWriter.h"

#include <algorithm>
#include <fstream>

namespace ZkuiTest {

namespace {

constexpr int kMinCodeSize = 2;
constexpr int kClearCode = 1 << kMinCodeSize;
constexpr int kEndCode = kClearCode + 1;
constexpr int kCodeWidth = kMinCodeSize + 1;

// GIF stores 16-bit values low byte first.
void Word(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

std::vector<uint8_t> PixelCodes(int pixels, int index)
{
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int bits = 0;
    // Codes are packed least significant bit first, and whole bytes are flushed as soon as 8 bits
    // are ready.
    auto put = [&](int code) {
        buffer |= static_cast<uint32_t>(code) << bits;
        bits += kCodeWidth;
        while (bits >= 8) {
            bytes.push_back(static_cast<uint8_t>(buffer & 0xFF));
            buffer >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < pixels; ++i) {
        put(kClearCode);
        put(index);
    }
    // Worked example for one pixel of index 0: codes 4, 0, 5 take 9 bits, written as 0x44 then
    // 0x01 with the last byte padded.
    put(kEndCode);
    if (bits > 0)
        bytes.push_back(static_cast<uint8_t>(buffer & 0xFF));
    return bytes;
}

} // namespace

bool WriteGif(const std::string& path, int width, int height, const std::vector<GifFrame>& frames)
{
    std::vector<uint32_t> palette;
    for (const GifFrame& frame : frames)
        if (std::find(palette.begin(), palette.end(), frame.rgb) == palette.end())
            palette.push_back(frame.rgb);
    // More than four distinct colours cannot fit the 4-entry table, so the write fails; fewer are
    // padded with black.
    if (palette.size() > 4)
        return false;
    palette.resize(4, 0);

    std::vector<uint8_t> out { 'G', 'I', 'F', '8', '9', 'a' };
    Word(out, width);
    Word(out, height);
    out.insert(out.end(), { 0x81, 0, 0 }); // global table of 4 colours
    for (uint32_t rgb : palette)
        out.insert(out.end(), { static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb) });
    out.insert(out.end(), { 0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0 });
    for (const GifFrame& frame : frames) {
        // Each frame's graphic control extension carries its delay in hundredths of a second.
        out.insert(out.end(), { 0x21, 0xF9, 4, 0x04 });
        Word(out, frame.delayCs);
        out.insert(out.end(), { 0, 0 });
        out.push_back(0x2C);
        Word(out, 0);
        Word(out, 0);
        Word(out, width);
        Word(out, height);
        out.push_back(0);
        out.push_back(kMinCodeSize);
        const auto index = std::find(palette.begin(), palette.end(), frame.rgb) - palette.begin();
        const std::vector<uint8_t> codes = PixelCodes(width * height, static_cast<int>(index));
        // Image data goes in sub-blocks of at most 255 bytes, each led by its length, and the run
        // is ended by a zero byte.
        for (size_t at = 0; at < codes.size(); at += 255) {
            const size_t length = std::min<size_t>(255, codes.size() - at);
            out.push_back(static_cast<uint8_t>(length));
            out.insert(out.end(), codes.begin() + static_cast<long>(at), codes.begin() + static_cast<long>(at + length));
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // The stream state after the write reports whether opening and writing both succeeded.
    return static_cast<bool>(file);
}

} // namespace ZkuiTest
