#pragma once

#include "emulator/Qt60Firmware.h"
#include "emulator/UnplugCountdown.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <string>

namespace Emulator {

// An emulated QT60 on the virtual bus: a boot keyboard interface "mi_00" and the
// command interface "mi_01" with 2048-byte feature reports. Plugged in on construction.
class VANTOR_EXPORT Qt60Keyboard {
public:
    // The release number it reports: current firmware, which the configurator leaves be.
    static constexpr uint16_t kDefaultRelease = 0x0921;

    explicit Qt60Keyboard(uint16_t release = kDefaultRelease);

    Qt60Firmware& Firmware() { return m_firmware; }
    Platform::Hid::VirtualDevice& Device() { return m_device; }
    std::string CommandInterfaceName() const { return m_device.InterfaceName(m_commandInterface); }

    // Unplugs the keyboard when the host has sent this many more feature reports.
    void UnplugAfterReports(int reports) { m_unplug.Arm(reports); }

private:
    Qt60Firmware m_firmware;
    Platform::Hid::VirtualDevice m_device;
    size_t m_commandInterface = 0;
    UnplugCountdown m_unplug;
};

} // namespace Emulator
