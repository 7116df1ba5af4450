#pragma once

#include "emulator/Qt70Firmware.h"
#include "emulator/UnplugCountdown.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <string>

namespace Emulator {

// An emulated QT70 or QT60E on the virtual bus: a boot keyboard interface "mi_00" and
// the command interface "mi_01" with 65-byte feature reports. Plugged in on
// construction.
class VANTOR_EXPORT Qt70Keyboard {
public:
    // The release number it reports: current firmware, which the configurator leaves be.
    static constexpr uint16_t kDefaultRelease = 0x0921;

    explicit Qt70Keyboard(Qt70Firmware::Model model = Qt70Firmware::Model::Qt70, uint16_t release = kDefaultRelease);

    Qt70Firmware& Firmware() { return m_firmware; }
    Platform::Hid::VirtualDevice& Device() { return m_device; }
    std::string CommandInterfaceName() const { return m_device.InterfaceName(m_commandInterface); }
    uint16_t ProductId() const;

    // Unplugs the keyboard when the host has sent this many more feature reports; the
    // report that reaches the count is lost with the keyboard.
    void UnplugAfterReports(int reports) { m_unplug.Arm(reports); }

private:
    bool OnSetFeature(std::span<const uint8_t> report);

    Qt70Firmware m_firmware;
    Platform::Hid::VirtualDevice m_device;
    size_t m_commandInterface = 0;
    UnplugCountdown m_unplug;
};

} // namespace Emulator
