#pragma once

#include "platform/core/Export.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Platform::Hid {

// One top-level collection of a HID report descriptor with the capabilities Windows
// gives its interface: usage page and usage of the collection, and per report type
// the largest report of the collection in bytes plus one byte for the report id.
// The id byte is counted also when the device numbers no reports (id 0), so a boot
// keyboard's 8-byte input report has length 9. A type without reports has length 0.
struct TopLevelCollection {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint32_t inputReportLength = 0;
    uint32_t outputReportLength = 0;
    uint32_t featureReportLength = 0;
    // The ids of the collection's input reports (0 when the device numbers none), to
    // tell its reports apart from those of other collections on the same interface.
    std::vector<uint8_t> inputReportIds;
};

struct ReportDescriptorSummary {
    std::vector<TopLevelCollection> collections;
    // True when any report carries an id byte; reads then start with that byte.
    bool usesReportIds = false;
    // A truncated item, unbalanced collections or push/pop, or reports outside every
    // collection. What could be parsed is kept; reports outside a collection are not
    // counted, as Windows would not give them to any interface.
    bool malformed = false;
};

// Lengths larger than a Windows capability can hold (65535) are cut to that.
VANTOR_EXPORT ReportDescriptorSummary ParseReportDescriptor(std::span<const uint8_t> descriptor);

} // namespace Platform::Hid
