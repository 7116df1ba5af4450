#pragma once

#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

namespace Emulator {

// An emulated firmware boot loader of the keyboards' microcontroller (USB 0603:1020)
// on the virtual bus: one USB interface with two top-level collections on usage page
// 0xFF00, the data collection (2050-byte feature reports, id 6) and the command
// collection (6-byte feature reports, id 5). It keeps the chip's 64 KB flash with its
// identification at 0xFCF0 (chip id 0x61 and the programming counter, one more bit
// set by each erase: 8 programmings in all) and its 8-byte configuration block at
// 0xFF80, and takes the commands in the order and lengths the tool sends them.
class VANTOR_EXPORT BootLoader {
public:
    static constexpr uint16_t kVendorId = 0x0603;
    static constexpr uint16_t kProductId = 0x1020;
    static constexpr size_t kFlashSize = 0x10000;
    static constexpr size_t kImageAreaSize = 0xF000;
    static constexpr uint16_t kIdentificationAddress = 0xFCF0;
    static constexpr uint16_t kConfigurationAddress = 0xFF80;
    // The chip's own bytes at the start of the configuration block.
    static constexpr std::array<uint8_t, 4> kFactoryConfiguration { 0xC5, 0x3A, 0x01, 0x7E };

    enum class Plugging { Now, Later };
    explicit BootLoader(Plugging plugging = Plugging::Now);

    Platform::Hid::VirtualDevice& Device() { return m_device; }
    std::string DataInterfaceName() const { return m_device.InterfaceName(m_dataInterface); }
    std::string CommandInterfaceName() const { return m_device.InterfaceName(m_commandInterface); }

    // What the chip holds now.
    std::vector<uint8_t> Flash(size_t address, size_t length) const;
    std::array<uint8_t, 8> ConfigurationBlock() const;
    int RemainingProgrammings() const;
    // The programming counter byte: 0x00 for a new chip, 0xFF when used up.
    void SetProgrammingCounter(uint8_t counter);
    int Erases() const;
    int ImageWriteCommands() const;
    int ImageReadCommands() const;
    // The new firmware was started (the last command of a run).
    bool Started() const;

    // Faults. Erase refused for good; the next `count` image write commands refused;
    // the next `count` image read-backs carry a wrong byte at `address`; every fetch
    // refused from now on; unplugged by the `count`-th data report from now (which is
    // lost).
    void RefuseErase();
    void RefuseWriteCommands(int count);
    void CorruptReadBacks(int count, size_t address = 100);
    void StopAnswering();
    void UnplugAfterDataReports(int count);
    // A chip slow to take the image: once, halfway through writing it, the data report
    // is taken only when wait returns, and the host's send waits with it.
    void PauseHalfwayThroughWriting(std::function<void()> wait);

    // What starting the new firmware does; by default the boot loader leaves the bus,
    // as the chip restarts into the keyboard.
    void OnStartFirmware(std::function<void()> action);

private:
    enum class WriteTarget { None, Image, Configuration };

    bool OnCommand(std::span<const uint8_t> report);
    bool OnData(std::span<const uint8_t> report);
    void PauseIfHalfway();
    std::optional<std::vector<uint8_t>> FetchCommandAnswer();
    std::optional<std::vector<uint8_t>> FetchData();

    mutable std::mutex m_mutex; // the host's threads write, tests read
    std::vector<uint8_t> m_flash;
    bool m_imageErased = false;
    bool m_configurationErased = false;
    WriteTarget m_writeTarget = WriteTarget::None;
    size_t m_writeCursor = 0;
    size_t m_writeEnd = 0;
    size_t m_writeHalfway = 0;
    size_t m_readCursor = 0;
    size_t m_readEnd = 0;
    size_t m_answerCursor = 0;
    size_t m_answerEnd = 0;
    int m_erases = 0;
    int m_imageWrites = 0;
    int m_imageReads = 0;
    bool m_started = false;

    bool m_refuseErase = false;
    int m_refusedWrites = 0;
    int m_corruptReads = 0;
    size_t m_corruptAddress = 0;
    bool m_corruptThisRead = false;
    bool m_silent = false;
    int m_dataReportsUntilUnplug = 0;
    std::function<void()> m_halfwayPause;
    std::function<void()> m_onStart;

    Platform::Hid::VirtualDevice m_device;
    size_t m_dataInterface = 0;
    size_t m_commandInterface = 0;
};

} // namespace Emulator
