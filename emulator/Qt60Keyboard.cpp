/*
 * Builds the emulated QT60 device: a boot keyboard interface, then a vendor command interface
 * whose feature reports reach the firmware object only after the unplug countdown has seen them.
 * The device is plugged in last, so both interfaces exist before the host can see it.
 */
#include "emulator/Qt60Keyboard.h"

#include "emulator/BootKeyboardInterface.h"
#include "platform/hid/DemoKeyboardIds.h"

namespace Emulator {

Qt60Keyboard::Qt60Keyboard(uint16_t release)
    : m_device({ DemoKeyboard::kDirectVendorId, DemoKeyboard::kQt60ProductId, release, "Vantor", "VANTOR QT60" })
{
    m_device.AddInterface(BootKeyboardInterface());

    Platform::Hid::VirtualInterface commands;
    commands.interfaceNumber = 1;
    commands.usagePage = 0xFF00;
    commands.usage = 0x01;
    commands.featureReportLength = Qt60Firmware::kReportSize;
    commands.onSetFeature = [this](std::span<const uint8_t> report) {
        // When the countdown reaches its count, the report is refused and, because && stops there,
        // the firmware never receives it.
        return !m_unplug.ReportArrives(m_device) && m_firmware.OnSetFeature(report);
    };
    commands.onGetFeature = [this](uint8_t reportId) { return m_firmware.OnGetFeature(reportId); };
    m_commandInterface = m_device.AddInterface(std::move(commands));
    m_device.Plug();
}

} // namespace Emulator
