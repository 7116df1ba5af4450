#include "emulator/V5udKeyboard.h"

#include "hidbridge/DevicePassword.h"
#include "platform/core/Clock.h"

namespace Emulator {
namespace {

constexpr uint16_t kGenericDesktop = 0x01;
constexpr uint16_t kKeyboardUsage = 0x06;

} // namespace

V5udKeyboard::V5udKeyboard(uint16_t release)
    : m_device({ kVendorId, kProductId, release, "Vantor", "HOLM H70" })
{
    m_firmware.password = HidBridgeDescriptor::kBuiltInDevicePassword;

    Platform::Hid::VirtualInterface keyboard;
    keyboard.interfaceNumber = 0;
    keyboard.usagePage = kGenericDesktop;
    keyboard.usage = kKeyboardUsage;
    keyboard.inputReportLength = 9;
    keyboard.outputReportLength = 2;
    keyboard.onOutputReport = [](std::span<const uint8_t>) { return true; }; // keyboard LEDs
    m_device.AddInterface(std::move(keyboard));

    Platform::Hid::VirtualInterface vendor;
    vendor.interfaceNumber = 1;
    vendor.usagePage = 0xFF00;
    vendor.usage = 0x01;
    vendor.featureReportLength = V5udFirmware::kReportSize;
    vendor.onSetFeature = [this](std::span<const uint8_t> report) { return OnSetFeature(report); };
    vendor.onGetFeature = [this](uint8_t reportId) -> std::optional<std::vector<uint8_t>> {
        if (reportId != V5udFirmware::kReportId)
            return std::nullopt;
        std::vector<uint8_t> answer(V5udFirmware::kReportSize);
        answer.resize(m_firmware.OnGetFeature(answer));
        return answer;
    };
    m_vendorInterface = m_device.AddInterface(std::move(vendor));
    m_device.Plug();
}

bool V5udKeyboard::OnSetFeature(std::span<const uint8_t> report)
{
    if (m_reportsUntilUnplug > 0 && --m_reportsUntilUnplug == 0) {
        m_reportsUntilUnplug = -1;
        m_device.Unplug();
        return false;
    }
    return m_firmware.OnSetFeature(report, Platform::CurrentClock().NowMs());
}

} // namespace Emulator
