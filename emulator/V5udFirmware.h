#pragma once

#include "emulator/FirmwareMemory.h"
#include "platform/core/Export.h"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace Emulator {

// The firmware side of the 520-byte feature-report protocol of the H70 family: tables
// arrive in 512-byte chunks of set-feature reports; a read is a set-feature request
// followed by a get-feature that returns the chunk. Everything the keyboard keeps is
// public state so that tests can check what a user would see on the keyboard.
class VANTOR_EXPORT V5udFirmware : public RetainedState {
public:
    static constexpr size_t kReportSize = 520;
    static constexpr uint8_t kReportId = 0x06;
    static constexpr size_t kChunkSize = 512;
    static constexpr size_t kConfigSize = 128;
    static constexpr size_t kMatrixSize = 504;
    static constexpr size_t kColourTableSize = 378;
    static constexpr size_t kMacroAreaSize = 4096;
    static constexpr size_t kModeColourSize = 420;
    static constexpr int kProfiles = 4;
    static constexpr int kLayers = 8;
    static constexpr int kCustomSlots = 6;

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

    struct MusicFrame {
        uint64_t timeMs;
        std::vector<uint8_t> bytes;
    };

    // Faults a test can ask for; each counter is used up as reports arrive.
    struct Faults {
        int refuseSets = 0; // the next N set-feature reports are refused
        int shortAnswers = 0; // the next N get-feature answers carry only 8 bytes
        int garbageAnswers = 0; // the next N get-feature answers are noise
    };

    V5udFirmware();

    // A set-feature report from the host (report id first). False: the keyboard
    // refused it, as a stalled control transfer would.
    bool OnSetFeature(std::span<const uint8_t> report, uint64_t nowMs);
    // The answer to a get-feature request; returns the number of bytes given.
    size_t OnGetFeature(std::span<uint8_t> report);

    std::array<uint8_t, 6> password {};
    std::array<uint8_t, kConfigSize> config {};
    std::map<std::pair<int, int>, std::array<uint8_t, kMatrixSize>> matrices; // (profile, layer)
    std::array<std::array<uint8_t, kColourTableSize>, kCustomSlots> colourTables {};
    std::array<uint8_t, kMacroAreaSize> macroArea {};
    std::array<uint8_t, kModeColourSize> modeColours {};
    std::vector<MusicFrame> musicFrames;
    Faults faults;
    int malformedReports = 0; // reports the firmware could not make sense of

    // The matrix of (profile, layer), created zeroed on first use.
    std::array<uint8_t, kMatrixSize>& MatrixOf(int profile, int layer);

    // The keyboard's memory across a power cycle (FirmwareMemory.h).
    void SaveMemory(FirmwareMemory& memory) const override;
    void LoadMemory(const FirmwareMemory& memory) override;

private:
    // The bytes a command and sub-index address, or an empty span when none.
    std::span<uint8_t> TableFor(uint8_t command, int subIndex);

    std::array<uint8_t, kReportSize> m_answer {};
};

} // namespace Emulator
