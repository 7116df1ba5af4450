// UTF-8 -> UTF-16 -> UTF-8 must be stable after the first conversion, whatever the
// input bytes are.
#include "platform/core/Text.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::u16string once = Platform::Utf8ToUtf16(input);
    const std::string utf8 = Platform::Utf16ToUtf8(once);
    if (Platform::Utf8ToUtf16(utf8) != once)
        std::abort();
    Platform::ParseLenientInt(input);
    Platform::ParseLenientHex(input);
    return 0;
}
