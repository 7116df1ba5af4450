#pragma once

#include "emulator/BootLoader.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <atomic>
#include <cstdint>

namespace Emulator {

// A keyboard in normal mode that can be updated: its vendor interface (usage page
// 0xFF00) takes the command 05 75 (rest zero, over its whole feature report) to
// restart as its microcontroller's boot loader, which leaves the bus as the keyboard
// and comes back as the boot loader. When the boot loader starts the new firmware,
// the keyboard comes back. Plugged in on construction.
class VANTOR_EXPORT FlashableKeyboard {
public:
    // The ids of the H70 that the suite's sample image is made for.
    static constexpr uint16_t kDefaultVendorId = 0x258A;
    static constexpr uint16_t kDefaultProductId = 0x010C;
    static constexpr uint32_t kFeatureReportLength = 520;

    explicit FlashableKeyboard(uint16_t vendorId = kDefaultVendorId, uint16_t productId = kDefaultProductId,
        uint16_t release = 0x0899);

    Platform::Hid::VirtualDevice& Device() { return m_keyboard; }
    BootLoader& Loader() { return m_bootLoader; }
    // How often the keyboard has restarted as its boot loader.
    int Switches() const { return m_switches.load(); }

private:
    bool OnSetFeature(std::span<const uint8_t> report);

    std::atomic<int> m_switches { 0 };
    BootLoader m_bootLoader { BootLoader::Plugging::Later };
    Platform::Hid::VirtualDevice m_keyboard;
};

} // namespace Emulator
