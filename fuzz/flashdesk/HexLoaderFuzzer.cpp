// Any bytes as an Intel HEX file and as a program file: nothing crashes, no image
// grows past 60 KB, and an image comes back only from a load that succeeded.
#include "flashdesk/EmbeddedImage.h"
#include "flashdesk/HexImage.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fmemopen refuses an empty buffer; an empty file reads as no lines.
    std::vector<uint8_t> text(data, data + size);
    text.push_back('\n');
    std::FILE* file = ::fmemopen(text.data(), text.size(), "r");
    if (!file)
        std::abort();
    const Flashdesk::HexImage image = Flashdesk::ReadHexText(file);
    std::fclose(file);
    if (image.image.size() > Flashdesk::kMaxImageSize)
        std::abort();
    if (image.result != Flashdesk::HexResult::Loaded && !image.image.empty())
        std::abort();

    if (const auto record = Flashdesk::FindImageRecord(std::span(data, size)))
        if (record->image.size() > Flashdesk::kMaxImageSize)
            std::abort();
    return 0;
}
