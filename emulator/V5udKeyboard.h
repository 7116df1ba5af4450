#pragma once

#include "emulator/V5udFirmware.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <cstdint>

namespace Emulator {

// An emulated HOLM H70 on the virtual bus: a boot keyboard interface "mi_00" and the
// vendor interface "mi_01" (usage page 0xFF00, usage 1, 520-byte feature reports)
// that speaks the table protocol. Plugged in on construction.
class VANTOR_EXPORT V5udKeyboard {
public:
    static constexpr uint16_t kVendorId = 0x258A;
    static constexpr uint16_t kProductId = 0x010C;
    static constexpr uint16_t kDefaultRelease = 0x0921;

    explicit V5udKeyboard(uint16_t release = kDefaultRelease);

    V5udFirmware& Firmware() { return m_firmware; }
    Platform::Hid::VirtualDevice& Device() { return m_device; }
    // The name of the vendor interface while plugged.
    std::string VendorInterfaceName() const { return m_device.InterfaceName(m_vendorInterface); }

    // Unplugs the keyboard when the host has sent this many more feature reports;
    // the report that reaches the count is lost with the keyboard.
    void UnplugAfterReports(int reports) { m_reportsUntilUnplug = reports; }

private:
    bool OnSetFeature(std::span<const uint8_t> report);

    V5udFirmware m_firmware;
    Platform::Hid::VirtualDevice m_device;
    size_t m_vendorInterface = 0;
    int m_reportsUntilUnplug = -1;
};

} // namespace Emulator
