// Report descriptors come from the device, so any byte string must parse without
// harm, and what the parser claims must stay within what a capability can hold.
#include "platform/hid/ReportDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Platform::Hid::ReportDescriptorSummary summary = Platform::Hid::ParseReportDescriptor({ data, size });
    for (const Platform::Hid::TopLevelCollection& collection : summary.collections) {
        if (collection.inputReportLength > 0xFFFF || collection.outputReportLength > 0xFFFF
            || collection.featureReportLength > 0xFFFF || collection.inputReportIds.size() > 256)
            std::abort();
    }
    // Every collection needs a Collection item of at least one byte.
    if (summary.collections.size() > size)
        std::abort();
    return 0;
}
