#pragma once

#include "emulator/H70State.h"
#include "platform/core/Export.h"
#include "platform/hid/VirtualDevice.h"

#include <array>
#include <cstdint>
#include <span>

namespace Emulator {

// The firmware side of the 520-byte feature-report protocol of the H70 family: tables
// arrive in 512-byte chunks of set-feature reports; a read is a set-feature request
// followed by a get-feature that returns the chunk. The tables are the H70's state.
class VANTOR_EXPORT V5udFirmware : public H70State {
public:
    static constexpr size_t kReportSize = 520;
    static constexpr uint8_t kReportId = 0x06;
    static constexpr size_t kChunkSize = 512;

    enum Command : uint8_t {
        Matrix = 0x03,
        Config = 0x04,
        MacroArea = 0x05,
        ColourTable = 0x06,
        Music = 0x08,
        ModeColours = 0x0A,
        Password = 0x02,
        ReadFlag = 0x80,
    };

    // Faults a test can ask for; each counter is used up as reports arrive.
    struct Faults {
        int refuseSets = 0; // the next N set-feature reports are refused
        int shortAnswers = 0; // the next N get-feature answers carry only 8 bytes
        int garbageAnswers = 0; // the next N get-feature answers are noise
    };

    // A set-feature report from the host (report id first). False: the keyboard
    // refused it, as a stalled control transfer would.
    bool OnSetFeature(std::span<const uint8_t> report, uint64_t nowMs);
    // The answer to a get-feature request; returns the number of bytes given.
    size_t OnGetFeature(std::span<uint8_t> report);

    // A vendor interface (usage page 0xFF00, usage 1, 520-byte feature reports) served
    // by this firmware, which must outlive the device it is added to.
    Platform::Hid::VirtualInterface VendorInterface(int interfaceNumber);

    Faults faults;
    int malformedReports = 0; // reports the firmware could not make sense of

private:
    // The bytes a command and sub-index address, or an empty span when none.
    std::span<uint8_t> TableFor(uint8_t command, int subIndex);

    std::array<uint8_t, kReportSize> m_answer {};
};

} // namespace Emulator
