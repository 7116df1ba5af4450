/*
 * Builds the emulated H70 and puts an unplug countdown in front of the firmware's set-feature
 * handler; get-feature requests still go straight to the firmware.
 */
#include "emulator/V5udKeyboard.h"

#include "emulator/BootKeyboardInterface.h"
#include "platform/core/Clock.h"

namespace Emulator {

V5udKeyboard::V5udKeyboard(uint16_t release)
    : m_device({ kVendorId, kProductId, release, "Vantor", "HOLM H70" })
{
    m_device.AddInterface(BootKeyboardInterface());
    Platform::Hid::VirtualInterface vendor = m_firmware.VendorInterface(1);
    vendor.onSetFeature = [this](std::span<const uint8_t> report) { return OnSetFeature(report); };
    m_vendorInterface = m_device.AddInterface(std::move(vendor));
    m_device.Plug();
}

bool V5udKeyboard::OnSetFeature(std::span<const uint8_t> report)
{
    if (m_reportsUntilUnplug > 0 && --m_reportsUntilUnplug == 0) {
        // Setting -1 disarms the countdown so it fires once; the report that triggered it never
        // reaches the firmware.
        m_reportsUntilUnplug = -1;
        m_device.Unplug();
        return false;
    }
    return m_firmware.OnSetFeature(report, Platform::CurrentClock().NowMs());
}

} // namespace Emulator
