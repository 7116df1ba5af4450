// Any UTF-16 text given as a device descriptor decodes or fails cleanly, and what
// decodes encodes back to a descriptor naming the same keyboard.
#include "hidbridge/Descriptor.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

    HidBridgeDescriptor::DeviceIdentity identity;
    if (HidBridgeDescriptor::Decode(text, identity) != HidBridgeDescriptor::DecodeResult::Ok)
        return 0;
    const std::string encoded = HidBridgeDescriptor::Encode(identity);
    HidBridgeDescriptor::DeviceIdentity again;
    if (HidBridgeDescriptor::Decode(std::u16string(encoded.begin(), encoded.end()), again)
            != HidBridgeDescriptor::DecodeResult::Ok
        || again.vendorId != identity.vendorId || again.productId != identity.productId
        || again.password != identity.password)
        std::abort();
    return 0;
}
