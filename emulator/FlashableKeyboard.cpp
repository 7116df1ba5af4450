/*
 * Builds a keyboard device with a boot interface and a vendor interface whose feature report
 * switches it to its boot loader. The bus is handed back and forth between the keyboard and
 * boot-loader devices.
 */
#include "emulator/FlashableKeyboard.h"

#include "emulator/BootKeyboardInterface.h"

#include <algorithm>

namespace Emulator {

FlashableKeyboard::FlashableKeyboard(uint16_t vendorId, uint16_t productId, uint16_t release)
    : m_keyboard({ vendorId, productId, release, "Vantor", "Updatable keyboard" })
{
    m_keyboard.AddInterface(BootKeyboardInterface());
    Platform::Hid::VirtualInterface vendor;
    vendor.interfaceNumber = 1;
    vendor.usagePage = 0xFF00;
    vendor.usage = 0x01;
    vendor.featureReportLength = kFeatureReportLength;
    vendor.onSetFeature = [this](std::span<const uint8_t> report) { return OnSetFeature(report); };
    m_keyboard.AddInterface(std::move(vendor));

    // When the boot loader starts firmware, its device leaves before the keyboard returns.
    m_bootLoader.OnStartFirmware([this] {
        m_bootLoader.Device().Unplug();
        m_keyboard.Plug();
    });
    m_keyboard.Plug();
}

bool FlashableKeyboard::OnSetFeature(std::span<const uint8_t> report)
{
    // Only the exact 520-byte 05 75 command counts; anything else is refused and changes nothing.
    const bool isSwitch = report.size() == kFeatureReportLength && report[0] == 0x05 && report[1] == 0x75
        && std::all_of(report.begin() + 2, report.end(), [](uint8_t b) { return b == 0; });
    if (!isSwitch)
        return false;
    ++m_switches;
    m_keyboard.Unplug();
    m_bootLoader.Device().Plug();
    return true;
}

} // namespace Emulator
