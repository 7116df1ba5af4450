#pragma once

#include "emulator/FirmwareMemory.h"
#include "platform/core/Export.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Emulator {

// The firmware side of the QT60: 2048-byte feature reports, report ids 2 to 5, bytes 2
// and 3 the device word 0xBB 0xAA. The keyboard keeps one assignment per profile and key
// number and up to 17 macros in slots 181 to 197; all of it is public state.
class VANTOR_EXPORT Qt60Firmware : public RetainedState {
public:
    static constexpr size_t kReportSize = 2048;
    static constexpr int kFirstMacroSlot = 181;
    static constexpr int kLastMacroSlot = 197;

    using Record = std::array<uint8_t, 3>;

    // A key bound to the macro of a slot.
    struct MacroBinding {
        int slot = 0;
        int playTimes = 0;
        std::vector<uint8_t> records; // as repeated in the binding command
    };

    // What a key of a profile does, as the last command for it said; keys without an
    // entry do what they do by default.
    struct KeyAssignment {
        std::array<uint8_t, 3> flags {}; // p8 to p10
        std::array<uint8_t, 3> action {}; // type, data1, data2 (p19 to p21)
        std::optional<MacroBinding> macro;
    };

    struct Faults {
        int refuseSets = 0; // reports refused outright
        int missingAnswers = 0; // fetches that fail
    };

    Qt60Firmware();

    bool OnSetFeature(std::span<const uint8_t> report);
    std::optional<std::vector<uint8_t>> OnGetFeature(uint8_t reportId);

    // Nothing for a key at its default.
    const KeyAssignment* AssignmentOf(int profile, int keyNumber) const;

    int activeProfile = 1;
    uint8_t lightMode = 1; // the mode byte as sent
    std::map<std::pair<int, int>, KeyAssignment> keys; // (profile, key number)
    std::map<int, std::vector<uint8_t>> macroSlots; // slot: its records; no entry = free
    std::vector<std::array<uint8_t, 4>> customColours; // (key code, red, green, blue)
    static constexpr size_t kKeptReports = 1024;
    std::deque<std::vector<uint8_t>> reports; // the latest kKeptReports feature reports received
    Faults faults;
    int malformedReports = 0;

    // The keyboard's memory across a power cycle (FirmwareMemory.h).
    void SaveMemory(FirmwareMemory& memory) const override;
    void LoadMemory(const FirmwareMemory& memory) override;

private:
    bool OnReport(std::span<const uint8_t, kReportSize> report);
    void OnKeyMacro(std::span<const uint8_t, kReportSize> report);

    std::vector<uint8_t> m_answer;
};

} // namespace Emulator
