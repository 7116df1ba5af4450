/*
 * Builds the emulated QT80 on the cable or behind the receiver: its ids and name follow the link,
 * a boot keyboard interface comes first, and then comes a command interface of 64-byte input and
 * output reports. Each output report passes the unplug countdown before reaching the firmware; any
 * answer the firmware returns is queued as an input report after a delay.
 */
#include "emulator/Qt80Keyboard.h"

#include "emulator/BootKeyboardInterface.h"
#include "platform/hid/DemoKeyboardIds.h"
#include "platform/core/Clock.h"

namespace Emulator {

Qt80Keyboard::Qt80Keyboard(Qt80Firmware::Link link, uint16_t release)
    : m_firmware(link)
    , m_device({ DemoKeyboard::kDirectVendorId, link == Qt80Firmware::Link::Cable ? DemoKeyboard::kQt80ProductId : DemoKeyboard::kQt80ReceiverProductId, release,
          "Vantor", link == Qt80Firmware::Link::Cable ? "VANTOR QT80" : "VANTOR QT80 2.4G" })
{
    m_device.AddInterface(BootKeyboardInterface());

    Platform::Hid::VirtualInterface commands;
    commands.interfaceNumber = 1;
    commands.usagePage = 0xFF00;
    commands.usage = 0x01;
    commands.inputReportLength = Qt80Firmware::kReportSize;
    commands.outputReportLength = Qt80Firmware::kReportSize;
    commands.onOutputReport = [this](std::span<const uint8_t> report) { return OnOutputReport(report); };
    m_commandInterface = m_device.AddInterface(std::move(commands));
    m_device.Plug();
}

bool Qt80Keyboard::OnOutputReport(std::span<const uint8_t> report)
{
    if (m_unplug.ReportArrives(m_device))
        return false;
    std::optional<std::vector<uint8_t>> answer;
    // A refused report is refused to the host too, and nothing is queued.
    if (!m_firmware.OnOutputReport(report, answer))
        return false;
    if (answer) {
        // The clock counts microseconds, so a delay of 5 ms queues the answer 5000 µs from now.
        const uint64_t at = Platform::CurrentClock().NowUs() + uint64_t { m_answerDelayMs } * 1000;
        m_device.PushInputAt(m_commandInterface, *answer, at);
    }
    return true;
}

} // namespace Emulator
