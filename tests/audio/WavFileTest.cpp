/*
 * Checks DecodeWav and ReadWavFile against WAV files built in memory. Put writes little-endian
 * integers and PutId writes four-character chunk ids. Wav combines them into a RIFF file with one
 * format chunk, optionally in the extensible layout, followed by one data chunk. The tests expect
 * every accepted format to come out as interleaved stereo floats at 48 kHz. Each refused file must
 * give an error that contains a readable reason. A data size left at its maximum must be read as
 * whatever sample bytes actually follow.
 */
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using Platform::Audio::DecodeWav;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low bytes of value, least significant first, as WAV stores its integers. For example,
// 0x1234 with 2 bytes gives 0x34 then 0x12.
void Put(Bytes& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters, without any terminating zero.
void PutId(Bytes& out, const char* id)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(id[i]));
}

// tag is the WAV format code: 1 for integer PCM and 3 for float in the cases below. When
// extensible is set, 0xFFFE is written as the tag and the real code goes into the sub-format.
struct WavFormat {
    uint16_t tag;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    bool extensible = false;
};

// A WAV file with the format and the raw sample bytes.
Bytes Wav(const WavFormat& format, const Bytes& data)
{
    // Bytes per frame. For example, 2 channels of 16 bits give 4.
    const uint16_t blockAlign = static_cast<uint16_t>(format.channels * format.bits / 8);
    Bytes fmt;
    Put(fmt, format.extensible ? 0xFFFE : format.tag, 2);
    Put(fmt, format.channels, 2);
    Put(fmt, format.rate, 4);
    // Byte rate is the sample rate times the block align.
    Put(fmt, format.rate * blockAlign, 4);
    Put(fmt, blockAlign, 2);
    Put(fmt, format.bits, 2);
    if (format.extensible) {
        // Writes the extension size 22, the valid bits, the channel mask and the sub-format code.
        // The resize then zero-pads the rest of the GUID up to the 40-byte extensible chunk.
        Put(fmt, 22, 2);
        Put(fmt, format.bits, 2);
        Put(fmt, 3, 4); // channel mask
        Put(fmt, format.tag, 2); // first bytes of the sub-format GUID
        fmt.resize(40, 0);
    }
    Bytes out;
    PutId(out, "RIFF");
    // The RIFF size counts everything after its own field: "WAVE" (4 bytes), the fmt chunk header
    // (8) and body, and the data chunk header (8) and body.
    Put(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()), 4);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    Put(out, static_cast<uint32_t>(fmt.size()), 4);
    out.insert(out.end(), fmt.begin(), fmt.end());
    PutId(out, "data");
    Put(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes FloatBytes(std::initializer_list<float> values)
{
    Bytes out;
    for (float value : values) {
        uint32_t raw = 0;
        // memcpy keeps the float's bit pattern, which Put then writes little-endian.
        std::memcpy(&raw, &value, 4);
        Put(out, raw, 4);
    }
    return out;
}

} // namespace

TEST(WavFile, DecodesEachSampleFormatToStereoFloats)
{
    const float nan = std::nanf("");
    // In these cases, 16-bit 0x4000 is 16384/32768 = 0.5 and 0x8000 is -1, and 8-bit 128 is the
    // zero point. Mono is copied to both channels and a third channel is dropped. The 24 kHz ramp
    // from 0 to 1 gains a midpoint of 0.5, and its last value is held.
    const struct Case {
        const char* name;
        WavFormat format;
        Bytes data;
        std::vector<float> expected;
    } cases[] = {
        { "16-bit mono is doubled", { 1, 1, 48000, 16 }, { 0, 0, 0x00, 0x40, 0x00, 0x80 }, { 0, 0, 0.5f, 0.5f, -1, -1 } },
        { "8-bit is unsigned", { 1, 2, 48000, 8 }, { 128, 0 }, { 0, -1 } },
        { "24-bit", { 1, 1, 48000, 24 }, { 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0 }, { 0.5f, 0.5f, -0.5f, -0.5f } },
        { "32-bit integer", { 1, 1, 48000, 32 }, { 0, 0, 0, 0x40 }, { 0.5f, 0.5f } },
        { "float, unusable values silenced", { 3, 2, 48000, 32 }, FloatBytes({ 0.25f, nan }), { 0.25f, 0 } },
        { "extensible float", { 3, 2, 48000, 32, true }, FloatBytes({ -0.75f, 0.75f }), { -0.75f, 0.75f } },
        { "three channels keep the first two", { 3, 3, 48000, 32 }, FloatBytes({ 0.1f, 0.2f, 0.3f }), { 0.1f, 0.2f } },
        { "24 kHz is interpolated to 48 kHz", { 3, 1, 24000, 32 }, FloatBytes({ 0, 1 }), { 0, 0, 0.5f, 0.5f, 1, 1, 1, 1 } },
    };
    for (const Case& c : cases) {
        std::string error;
        const auto samples = DecodeWav(Wav(c.format, c.data), error);
        ASSERT_TRUE(samples) << c.name << ": " << error;
        EXPECT_EQ(*samples, c.expected) << c.name;
    }
}

TEST(WavFile, RefusesWhatItCannotPlayWithAReason)
{
    // A data chunk comes before any fmt chunk. The RIFF size 16 covers "WAVE" plus one data chunk
    // holding 4 bytes.
    Bytes dataFirst;
    PutId(dataFirst, "RIFF");
    Put(dataFirst, 16, 4);
    PutId(dataFirst, "WAVE");
    PutId(dataFirst, "data");
    Put(dataFirst, 4, 4);
    Put(dataFirst, 0, 4);
    Bytes badAlign = Wav({ 1, 2, 48000, 16 }, { 0, 0, 0, 0 });
    // Offset 32 is 12 bytes of RIFF header, 8 of chunk header, then tag, channels, rate and byte
    // rate (12 bytes). The value 3 does not match 2 channels × 16 bits.
    badAlign[32] = 3; // block align of the format chunk
    const std::pair<Bytes, std::string> cases[] = {
        { { 'R', 'I', 'F', 'F' }, "not a WAV file" },
        { Wav({ 2, 1, 48000, 4 }, { 0, 0 }), "unsupported WAV format" }, // ADPCM
        { Wav({ 1, 1, 100, 16 }, { 0, 0 }), "unsupported WAV format" }, // a rate no file has
        { badAlign, "unsupported WAV format" },
        { dataFirst, "without a format" },
        { Wav({ 1, 2, 48000, 16 }, { 0, 0 }), "without sound" }, // less than one frame
    };
    for (const auto& [bytes, message] : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(bytes, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    std::string error;
    // An unopenable path must be named in the error message.
    EXPECT_FALSE(Platform::Audio::ReadWavFile("/nonexistent/song.wav", error));
    EXPECT_NE(error.find("cannot open /nonexistent/song.wav"), std::string::npos) << error;
}

TEST(WavFile, AStreamedFileCountsWhatIsThere)
{
    Bytes bytes = Wav({ 3, 2, 48000, 32 }, FloatBytes({ 0.5f, 0.5f }));
    // The data size field is the 4 bytes just before the 8 sample bytes. Setting it to 0xFFFFFFFF
    // must not fail, and only the one frame present is decoded.
    std::fill(bytes.end() - 12, bytes.end() - 8, 0xFF); // data size left at its maximum
    std::string error;
    const auto samples = DecodeWav(bytes, error);
    ASSERT_TRUE(samples) << error;
    EXPECT_EQ(*samples, (std::vector<float> { 0.5f, 0.5f }));
}
