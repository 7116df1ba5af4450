#pragma once

#include "emulator/FirmwareMemory.h"
#include "platform/core/Export.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <utility>
#include <vector>

namespace Emulator {

// The password the emulated H70 keyboards report, written out here rather than taken
// from the device library, so that a library whose built-in password is wrong fails
// its tests instead of agreeing with itself.
inline constexpr std::array<uint8_t, 6> kH70Password { 0x56, 0x35, 0x55, 0x44, 0x21, 0xA7 };

// What an HOLM H70 keeps, whichever protocol its vendor interface speaks (the 520-byte
// feature reports or the 20-byte packets of the 3632 family). Public so that tests
// check what a user would see on the keyboard.
struct VANTOR_EXPORT H70State : RetainedState {
    static constexpr size_t kConfigSize = 128;
    static constexpr size_t kMatrixSize = 504;
    static constexpr size_t kColourTableSize = 378;
    static constexpr size_t kMacroAreaSize = 4096;
    static constexpr size_t kModeColourSize = 420;
    static constexpr int kProfiles = 4;
    static constexpr int kLayers = 8;
    static constexpr int kCustomSlots = 6;

    struct MusicFrame {
        uint64_t timeMs;
        std::vector<uint8_t> bytes;
    };

    // A keyboard fresh from the factory: profile 0 active, preset mode 1, every mode at
    // full brightness and middle speed in full colour, every mode colour red.
    H70State();

    // How many of the latest music frames the keyboard remembers: the Music page sends
    // about 30 a second for as long as it is shown, and a demo may show it for hours.
    static constexpr size_t kKeptMusicFrames = 256;

    // The matrix of (profile, layer), created zeroed on first use.
    std::array<uint8_t, kMatrixSize>& MatrixOf(int profile, int layer);
    // A music frame received; past kKeptMusicFrames the oldest is forgotten.
    void KeepMusicFrame(uint64_t timeMs, std::span<const uint8_t> bytes);

    // The keyboard's memory across a power cycle (FirmwareMemory.h).
    void SaveMemory(FirmwareMemory& memory) const override;
    void LoadMemory(const FirmwareMemory& memory) override;

    std::array<uint8_t, 6> password = kH70Password;
    std::array<uint8_t, kConfigSize> config {};
    std::map<std::pair<int, int>, std::array<uint8_t, kMatrixSize>> matrices; // (profile, layer)
    std::array<std::array<uint8_t, kColourTableSize>, kCustomSlots> colourTables {};
    std::array<uint8_t, kMacroAreaSize> macroArea {};
    std::array<uint8_t, kModeColourSize> modeColours {};
    std::deque<MusicFrame> musicFrames; // the latest, oldest first
};

} // namespace Emulator
