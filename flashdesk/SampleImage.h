#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace Flashdesk {

// The sample images the suite builds its tools with carry this text at
// kSampleSignatureOffset. They only stand in for firmware on emulated boot loaders:
// written into a real keyboard they would leave it without working firmware.
inline constexpr std::string_view kSampleSignature = "VANTOR SAMPLE IMAGE - NOT FOR REAL KEYBOARDS";
inline constexpr size_t kSampleSignatureOffset = 0x100;

inline bool IsSampleImage(std::span<const uint8_t> image)
{
    return image.size() >= kSampleSignatureOffset + kSampleSignature.size()
        && std::string_view(reinterpret_cast<const char*>(image.data()) + kSampleSignatureOffset, kSampleSignature.size())
        == kSampleSignature;
}

} // namespace Flashdesk
