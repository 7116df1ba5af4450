#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Audio {

// A WAV file's sound in the capture format (two interleaved channels of 32-bit floats
// at 48 kHz): PCM of 8, 16, 24 or 32 bits and 32- or 64-bit float, any channel count
// (the first two are kept, mono is doubled) and any rate (converted linearly). Longer
// sound is cut after kMaxWavSeconds.
inline constexpr int kMaxWavSeconds = 600;

// Nothing, with error set to one line, for bytes that are no usable WAV file.
VANTOR_EXPORT std::optional<std::vector<float>> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
VANTOR_EXPORT std::optional<std::vector<float>> ReadWavFile(const std::string& path, std::string& error);

} // namespace Platform::Audio
