/*
 * Assembles the emulated H70 device and passes each output report on its vendor interface to
 * Firmware3632. The input reports it returns are queued at once or after their delay.
 */
#include "emulator/Keyboard3632.h"

#include "emulator/BootKeyboardInterface.h"
#include "platform/core/Clock.h"

namespace Emulator {

Keyboard3632::Keyboard3632(Interfaces interfaces, uint16_t release)
    : m_device({ kVendorId, kProductId, release, "Vantor", "HOLM H70" })
{
    m_device.AddInterface(BootKeyboardInterface());

    Platform::Hid::VirtualInterface vendor;
    vendor.interfaceNumber = 1;
    vendor.usagePage = 0xFF02;
    vendor.usage = 0x02;
    vendor.inputReportLength = Firmware3632::kReportSize;
    vendor.outputReportLength = Firmware3632::kReportSize;
    vendor.featureReportLength = V5udFirmware::kReportSize;
    vendor.onOutputReport = [this](std::span<const uint8_t> report) { return OnOutputReport(report); };
    m_vendorInterface = m_device.AddInterface(std::move(vendor));

    // The second protocol gets its own firmware and tables, separate from m_firmware.
    if (interfaces == Interfaces::With520ByteFeatures) {
        m_featureFirmware = std::make_unique<V5udFirmware>();
        m_device.AddInterface(m_featureFirmware->VendorInterface(2));
    }
    m_device.Plug();
}

bool Keyboard3632::OnOutputReport(std::span<const uint8_t> report)
{
    // The countdown is checked first, so the report that reaches the count never reaches the
    // firmware.
    if (m_unplug.ReportArrives(m_device))
        return false;
    // Time is read once in microseconds and the firmware sees milliseconds. A reply delayed 30 ms
    // is queued at nowUs + 30000; the delay is widened to 64 bits before the multiplication.
    const uint64_t nowUs = Platform::CurrentClock().NowUs();
    for (const Firmware3632::Reply& reply : m_firmware.OnOutputReport(report, nowUs / 1000)) {
        if (reply.delayMs == 0)
            m_device.PushInput(m_vendorInterface, reply.bytes);
        else
            m_device.PushInputAt(m_vendorInterface, reply.bytes, nowUs + uint64_t { reply.delayMs } * 1000);
    }
    return true;
}

} // namespace Emulator
