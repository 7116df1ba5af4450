/*
 * Builds the emulated QT70 or QT60E. Its product id and name follow the model, a boot keyboard
 * interface comes first, and then comes the vendor command interface. That interface's 65-byte
 * feature reports pass the unplug countdown before they reach the firmware. The device is plugged
 * in only once both interfaces exist.
 */
#include "emulator/Qt70Keyboard.h"

#include "emulator/BootKeyboardInterface.h"
#include "platform/hid/DemoKeyboardIds.h"

namespace Emulator {

Qt70Keyboard::Qt70Keyboard(Qt70Firmware::Model model, uint16_t release)
    : m_firmware(model)
    , m_device({ DemoKeyboard::kDirectVendorId, model == Qt70Firmware::Model::Qt70 ? DemoKeyboard::kQt70ProductId : DemoKeyboard::kQt60EProductId, release,
          "Vantor", model == Qt70Firmware::Model::Qt70 ? "VANTOR QT70" : "VANTOR QT60E" })
{
    m_device.AddInterface(BootKeyboardInterface());

    Platform::Hid::VirtualInterface commands;
    commands.interfaceNumber = 1;
    commands.usagePage = 0xFF00;
    commands.usage = 0x01;
    commands.featureReportLength = Qt70Firmware::kReportSize;
    commands.onSetFeature = [this](std::span<const uint8_t> report) { return OnSetFeature(report); };
    commands.onGetFeature = [this](uint8_t reportId) -> std::optional<std::vector<uint8_t>> {
        // Only report id 0 carries the status; other ids fail without using up a missing-answer
        // fault.
        if (reportId != 0)
            return std::nullopt;
        return m_firmware.OnGetFeature();
    };
    m_commandInterface = m_device.AddInterface(std::move(commands));
    m_device.Plug();
}

uint16_t Qt70Keyboard::ProductId() const
{
    // Derived from the firmware's model, so it matches the id the constructor chose.
    return m_firmware.Which() == Qt70Firmware::Model::Qt70 ? DemoKeyboard::kQt70ProductId : DemoKeyboard::kQt60EProductId;
}

bool Qt70Keyboard::OnSetFeature(std::span<const uint8_t> report)
{
    // The report that reaches the count is refused before the firmware sees it, so it is not kept
    // in reports either.
    if (m_unplug.ReportArrives(m_device))
        return false;
    return m_firmware.OnSetFeature(report);
}

} // namespace Emulator
