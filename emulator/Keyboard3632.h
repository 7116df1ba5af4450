#pragma once

#include "emulator/Firmware3632.h"
#include "emulator/UnplugCountdown.h"
#include "emulator/V5udFirmware.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Emulator {

// An emulated HOLM H70 whose vendor interface speaks the 3632 family: a boot keyboard
// "mi_00" and the vendor interface "mi_01" (usage page 0xFF02, usage 2, 20-byte input
// and output reports). The vendor interface also declares a 520-byte feature report,
// which is what the configurator's scan looks for on an H70; nothing answers it.
// Plugged in on construction.
class VANTOR_EXPORT Keyboard3632 {
public:
    static constexpr uint16_t kVendorId = 0x258A;
    static constexpr uint16_t kProductId = 0x010C;
    static constexpr uint16_t kDefaultRelease = 0x0921;

    enum class Interfaces {
        Only3632,
        // A further vendor interface "mi_02" with the 520-byte feature protocol, with
        // tables of its own: a keyboard that offers both families.
        With520ByteFeatures,
    };

    explicit Keyboard3632(Interfaces interfaces = Interfaces::Only3632, uint16_t release = kDefaultRelease);

    Firmware3632& Firmware() { return m_firmware; }
    Platform::Hid::VirtualDevice& Device() { return m_device; }
    std::string VendorInterfaceName() const { return m_device.InterfaceName(m_vendorInterface); }

    // Unplugs the keyboard when the host has written this many more output reports;
    // the report that reaches the count is lost with the keyboard.
    void UnplugAfterReports(int reports) { m_unplug.Arm(reports); }

private:
    bool OnOutputReport(std::span<const uint8_t> report);

    Firmware3632 m_firmware;
    std::unique_ptr<V5udFirmware> m_featureFirmware;
    Platform::Hid::VirtualDevice m_device;
    size_t m_vendorInterface = 0;
    UnplugCountdown m_unplug;
};

} // namespace Emulator
