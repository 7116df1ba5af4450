/*
 * Decodes a WAV file's bytes into the capture format. DecodeWav walks the RIFF chunks in order.
 * ParseFormat checks the latest "fmt " chunk, and at the first "data" chunk Convert resamples its
 * frames to 48 kHz stereo, reading each sample through SampleAt. ReadWavFile loads a whole file
 * into memory, refusing it above a size limit, and then hands it to DecodeWav. Anything after the
 * first "data" chunk is ignored.
 */
#include "platform/audio/WavFile.h"

#include "platform/audio/LoopbackSource.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace Platform::Audio {
namespace {

// Format tags as the WAVE format defines them; the extensible form carries the real tag in the
// first two bytes of its sub-format identifier.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Each chunk begins with a four-byte id and a four-byte little-endian body length.
constexpr size_t kChunkHeader = 8;
constexpr size_t kMinFormatChunk = 16;
constexpr size_t kExtensibleFormatChunk = 40;
constexpr size_t kSubFormatOffset = 24;
constexpr uint32_t kMaxChannels = 32;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 768000;
// Larger files are refused before they are read into memory.
constexpr uintmax_t kMaxFileBytes = 1u << 30;

// Little-endian, as every number in a RIFF file is.
uint16_t U16(std::span<const uint8_t> bytes, size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); }

uint32_t U32(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8
        | static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Callers make sure four bytes exist at at.
bool IdIs(std::span<const uint8_t> bytes, size_t at, const char* id) { return std::memcmp(&bytes[at], id, 4) == 0; }

struct Format {
    uint16_t tag = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint32_t bits = 0;
    uint32_t blockAlign = 0;
};

std::optional<Format> ParseFormat(std::span<const uint8_t> chunk)
{
    if (chunk.size() < kMinFormatChunk)
        return std::nullopt;
    // Layout: tag at 0, channels at 2, rate at 4, block align at 12 and bits at 14; the byte rate
    // at 8 is not read.
    Format format { U16(chunk, 0), U16(chunk, 2), U32(chunk, 4), U16(chunk, 14), U16(chunk, 12) };
    if (format.tag == kFormatExtensible) {
        if (chunk.size() < kExtensibleFormatChunk)
            return std::nullopt;
        format.tag = U16(chunk, kSubFormatOffset);
    }
    const bool pcm = format.tag == kFormatPcm
        && (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    const bool floating = format.tag == kFormatFloat && (format.bits == 32 || format.bits == 64);
    if (!pcm && !floating)
        return std::nullopt;
    // blockAlign must equal one frame's bytes; for example, 2 channels of 16 bits give 4. Convert
    // steps through frames by blockAlign and through channels by bits/8, so both must agree.
    if (format.channels < 1 || format.channels > kMaxChannels || format.rate < kMinRate || format.rate > kMaxRate
        || format.blockAlign != format.channels * format.bits / 8)
        return std::nullopt;
    return format;
}

// Reads one sample at p, which must hold bits/8 bytes, scaled so that full scale spans -1 up to
// just below 1.
float SampleAt(const uint8_t* p, const Format& format)
{
    float value = 0;
    if (format.tag == kFormatFloat) {
        if (format.bits == 32) {
            std::memcpy(&value, p, sizeof value);
        } else {
            double wide = 0;
            std::memcpy(&wide, p, sizeof wide);
            value = static_cast<float>(wide);
        }
        // NaN or infinity in a float file becomes silence.
        return std::isfinite(value) ? value : 0.0f;
    }
    switch (format.bits) {
    case 8:
        // 8-bit PCM is unsigned with 128 as zero: byte 0 gives -1, and byte 255 gives 127/128.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of a 32-bit word, so the arithmetic shift below keeps
        // the sign: bytes 00 00 80 give -8388608, which is -1.
        const auto raw = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16
            | static_cast<uint32_t>(p[2]) << 24);
        return static_cast<float>(raw >> 8) / 8388608.0f;
    }
    default: {
        const auto raw
            = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8
                | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
        return static_cast<float>(raw) / 2147483648.0f;
    }
    }
}

// The file's frames as left/right pairs at 48 kHz, by linear interpolation between
// the neighbouring frames of the file's own rate.
std::vector<float> Convert(std::span<const uint8_t> data, const Format& format)
{
    const size_t bytesPerSample = format.bits / 8;
    const uint64_t maxInputFrames = uint64_t { format.rate } * kMaxWavSeconds;
    // A trailing partial frame is dropped, and input beyond kMaxWavSeconds is not converted.
    // DecodeWav passes at least one whole frame, so frames is never 0 here.
    const size_t frames = static_cast<size_t>(std::min<uint64_t>(data.size() / format.blockAlign, maxInputFrames));
    const auto channel = [&](size_t frame, uint32_t c) {
        // A channel past the file's last repeats that last one, so mono fills both sides; of more
        // channels, only the first two are read.
        return SampleAt(&data[frame * format.blockAlign + std::min(c, format.channels - 1) * bytesPerSample], format);
    };
    const size_t outFrames
        = static_cast<size_t>((uint64_t { frames } * kCaptureRate + format.rate - 1) / format.rate);
    std::vector<float> out(outFrames * kCaptureChannels);
    for (size_t j = 0; j < outFrames; ++j) {
        // Output frame j sits at j·rate/48000 input frames: at 8 kHz, j = 3 lands at 0.5, halfway
        // between frames 0 and 1.
        const double position = static_cast<double>(j) * format.rate / kCaptureRate;
        const size_t i = std::min(static_cast<size_t>(position), frames - 1);
        // Near the end, next is clamped to the last frame, so the tail holds that frame's value.
        const size_t next = std::min(i + 1, frames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(i));
        for (uint32_t c = 0; c < kCaptureChannels; ++c) {
            const float a = channel(i, c);
            out[j * kCaptureChannels + c] = a + (channel(next, c) - a) * fraction;
        }
    }
    return out;
}

} // namespace

std::optional<std::vector<float>> DecodeWav(std::span<const uint8_t> bytes, std::string& error)
{
    // The 12-byte header is "RIFF", a length that is not checked, then "WAVE".
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) {
        error = "not a WAV file";
        return std::nullopt;
    }
    std::optional<Format> format;
    bool sawFormat = false;
    // A later "fmt " chunk replaces an earlier one, even an unusable one.
    for (size_t at = 12; at + kChunkHeader <= bytes.size();) {
        const size_t available = bytes.size() - at - kChunkHeader;
        // Streamed files leave the data size at its maximum; what is there counts.
        const size_t size = std::min<size_t>(U32(bytes, at + 4), available);
        const std::span<const uint8_t> body = bytes.subspan(at + kChunkHeader, size);
        if (IdIs(bytes, at, "fmt ")) {
            sawFormat = true;
            format = ParseFormat(body);
        } else if (IdIs(bytes, at, "data")) {
            // The message tells an unusable "fmt " chunk apart from a missing one.
            if (!format) {
                error = sawFormat ? "unsupported WAV format (PCM 8/16/24/32-bit or 32/64-bit float only)"
                                  : "WAV file without a format before its sound";
                return std::nullopt;
            }
            // At least one whole frame is required, which Convert relies on.
            if (body.size() < format->blockAlign) {
                error = "WAV file without sound";
                return std::nullopt;
            }
            return Convert(body, *format);
        }
        // Chunk bodies are padded to an even length, so an odd size skips one more byte.
        at += kChunkHeader + size + (size & 1);
    }
    // Reached when no "data" chunk was found.
    error = sawFormat && !format ? "unsupported WAV format (PCM 8/16/24/32-bit or 32/64-bit float only)"
                                 : "WAV file without sound";
    return std::nullopt;
}

std::optional<std::vector<float>> ReadWavFile(const std::string& path, std::string& error)
{
    // Opened at the end, so tellg gives the size at once.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::streamoff size = file.tellg();
    if (size < 0) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    if (static_cast<uintmax_t>(size) > kMaxFileBytes) {
        error = path + " is too large for a trial sound";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::optional<std::vector<float>> samples = DecodeWav(bytes, error);
    // The path goes in front, so the one line names the file.
    if (!samples)
        error = path + ": " + error;
    return samples;
}

} // namespace Platform::Audio
