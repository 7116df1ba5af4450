#pragma once

#include "emulator/Qt80Firmware.h"
#include "emulator/UnplugCountdown.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <string>

namespace Emulator {

// An emulated QT80 on the virtual bus, on the cable (device type 201) or behind its
// 2.4G receiver (206): a boot keyboard interface "mi_00" and the command interface
// "mi_01" with 64-byte output and input reports of report id 0x04. Plugged in on
// construction.
class VANTOR_EXPORT Qt80Keyboard {
public:
    // The release number it reports: current firmware, which the configurator leaves be.
    static constexpr uint16_t kDefaultRelease = 0x0921;

    explicit Qt80Keyboard(Qt80Firmware::Link link = Qt80Firmware::Link::Cable, uint16_t release = kDefaultRelease);

    Qt80Firmware& Firmware() { return m_firmware; }
    Platform::Hid::VirtualDevice& Device() { return m_device; }
    std::string CommandInterfaceName() const { return m_device.InterfaceName(m_commandInterface); }

    // Unplugs the keyboard when the host has sent this many more output reports.
    void UnplugAfterReports(int reports) { m_unplug.Arm(reports); }
    // Answers arrive this much after their report: a slow radio link.
    void DelayAnswers(uint32_t ms) { m_answerDelayMs = ms; }

private:
    bool OnOutputReport(std::span<const uint8_t> report);

    Qt80Firmware m_firmware;
    Platform::Hid::VirtualDevice m_device;
    size_t m_commandInterface = 0;
    UnplugCountdown m_unplug;
    uint32_t m_answerDelayMs = 0;
};

} // namespace Emulator
