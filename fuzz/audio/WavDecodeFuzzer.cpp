// WAV files named on the command line are outside input: whatever their bytes, decoding
// ends with sound or with a reason, and never reads outside the file.
#include "platform/audio/WavFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto samples = Platform::Audio::DecodeWav(std::span(data, size), error);
    if (!samples && error.empty())
        __builtin_trap();
    return 0;
}
