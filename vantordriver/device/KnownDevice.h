#pragma once

#include <cstdint>
#include <string>

// A keyboard the device list looks for: its USB ids, the device type it is driven as,
// and the text its HID interface name must contain (in exact case, "mi_01" for the
// interface that carries the commands).
struct KnownDevice {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int deviceType = 0;
    std::string interfacePattern;
};
