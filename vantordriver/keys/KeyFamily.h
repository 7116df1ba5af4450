#pragma once

#include "vantordriver/device/DeviceTypes.h"

#include <optional>

// The four families the models' key tables fall into.
enum class KeyFamily {
    Qt70, // QT70 and QT60E: a table of 4-byte entries by key slot
    Qt60, // one command per key, addressed by the QT60's own key number
    Qt80, // cable and 2.4G receiver: 131 entries of 3 bytes by key slot
    H70, // 126 entries of 4 bytes through the device-access library, by LED slot
};

// The family of a device type, or nothing for 0 and unknown types.
inline std::optional<KeyFamily> KeyFamilyOfDeviceType(int deviceType)
{
    switch (deviceType) {
    case DeviceType::kQt70:
    case DeviceType::kQt60E:
        return KeyFamily::Qt70;
    case DeviceType::kQt60:
        return KeyFamily::Qt60;
    case DeviceType::kQt80:
    case DeviceType::kQt80Receiver:
        return KeyFamily::Qt80;
    case DeviceType::kH70:
        return KeyFamily::H70;
    default:
        return std::nullopt;
    }
}
