#pragma once

#include <cstdint>
#include <string>

namespace Platform::Hid {

// One HID interface as the suite sees it: a top-level collection of a USB interface,
// the way Windows lists HID interfaces. The report lengths count the report-id byte,
// as the Windows capabilities do: a 520-byte feature report carries 519 data bytes
// after its id, and a device that numbers no reports still counts one byte (id 0).
// A report type the interface does not have has length 0.
struct InterfaceInfo {
    // "hid#vid_258a&pid_010c&mi_01#<node>", see InterfaceName.h; Open() takes it.
    std::string name;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // The device's release number (bcdDevice), what Windows calls the HID version.
    uint16_t release = 0;
    // The USB interface number, -1 for a device that is not on USB.
    int interfaceNumber = -1;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint32_t inputReportLength = 0;
    uint32_t outputReportLength = 0;
    uint32_t featureReportLength = 0;
    std::string manufacturer;
    std::string product;
};

} // namespace Platform::Hid
