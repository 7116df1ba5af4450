#pragma once

#include "platform/hid/HidDevice.h"

#include <cstdint>
#include <string>

// One accepted interface of a present keyboard, open for the exchanges of DeviceList.
struct DeviceEntry {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    // The type of the KnownDevice the interface was accepted for.
    int deviceType = 0;
    std::string manufacturer;
    std::string product;
    // The keyboard's release number, which the firmware check reads as its version.
    uint16_t release = 0;
    Platform::Hid::HidDevice device;
};
