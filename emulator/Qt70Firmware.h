#pragma once

#include "emulator/FirmwareMemory.h"
#include "platform/core/Export.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Emulator {

// The firmware side of the QT70 and QT60E: 64-byte packets in 65-byte feature reports
// (report id 0). Every transfer is framed: begin, a header that names the kind and
// announces how many 64-byte data reports follow, the data, end and (for the tables)
// commit. After a single packet the host fetches the status answer, whose a3 is 1
// when the packet was taken. What the keyboard keeps is public state, decoded the
// way the keyboard reads it, so tests check what a user would find on the keyboard.
class VANTOR_EXPORT Qt70Firmware : public RetainedState {
public:
    enum class Model { Qt70, Qt60E };

    static constexpr size_t kReportSize = 65;
    static constexpr size_t kPacketSize = 64;

    enum Command : uint8_t {
        End = 0x02,
        KeyTable = 0x11,
        LightConfig = 0x13,
        MacroArea = 0x15,
        Begin = 0x18,
        BeginMacros = 0x19,
        MusicFrame = 0x20,
        CustomSlot = 0x23,
        Commit = 0xF0,
        BatteryQuery = 0xF6,
    };

    enum Status : uint8_t { Accepted = 0x01, Rejected = 0x02, Repeat = 0xFF };

    // One framed transfer as it arrived.
    struct Transfer {
        uint8_t begin = 0; // Begin or BeginMacros
        uint8_t kind = 0; // the header's p1
        uint8_t p2 = 0;
        uint8_t announcedReports = 0; // the header's p8: the most data reports that may follow
        std::vector<uint8_t> data;
        bool ended = false;
        bool committed = false;

        bool TakesData() const { return kind != 0 && !ended && data.size() < size_t { announcedReports } * kPacketSize; }
        bool Complete() const { return !data.empty() && data.size() <= size_t { announcedReports } * kPacketSize; }
    };

    // Faults a test can ask for; each counter is used up as packets arrive.
    struct Faults {
        int refuseSets = 0; // feature reports refused outright
        int repeatAnswers = 0; // packets not taken, answered 0xFF ("send it again")
        int rejectAnswers = 0; // packets not taken, answered 2
        int missingAnswers = 0; // status fetches that fail
    };

    using Record = std::array<uint8_t, 4>;
    using Colour = std::array<uint8_t, 3>; // red, green, blue
    static constexpr int kLedSlots = 144;
    using SlotColours = std::array<Colour, kLedSlots>;

    struct ReceivedFrame {
        uint64_t timeMs = 0;
        std::vector<uint8_t> bytes;
    };
    // A macro of the macro area: its records, or nothing for a macro without steps.
    using Macro = std::optional<std::vector<Record>>;

    explicit Qt70Firmware(Model model);

    // A feature report from the host, report id first. False refuses it.
    bool OnSetFeature(std::span<const uint8_t> report);
    // The status answer (report id 0 first), or nothing when the fetch fails.
    std::optional<std::vector<uint8_t>> OnGetFeature();

    Model Which() const { return m_model; }
    // Where the key table carries its end marker.
    size_t KeyTableMarkerOffset() const;
    // The 4-byte entry of a key slot in the committed key table.
    Record KeyEntry(int slot) const;

    std::vector<uint8_t> keyTable; // committed key-table data, empty before the first
    bool keyTableMarked = false; // 0xAA 0x55 where the model expects it
    std::vector<uint8_t> macroArea; // the last macro area that ended
    bool macroAreaMarked = false; // 0xAA 0x55 closes its last report
    std::vector<Macro> macros; // decoded from macroArea, in offset-table order
    // What the keyboard remembers of its traffic: the latest kKeptTraffic transfers that
    // ended and feature reports received, oldest first.
    static constexpr size_t kKeptTraffic = 1024;
    std::deque<Transfer> transfers;
    std::deque<std::vector<uint8_t>> reports;
    // The lights, as the last committed light transfer left them: the mode shown, its
    // 16-byte record with the parameters, and on the QT70 the colour of every LED slot
    // that the configuration carried. The QT60E's header names the profile.
    int lightMode = 0;
    int lightProfile = 0;
    std::vector<uint8_t> lightRecord;
    SlotColours ledColours {};
    std::map<int, SlotColours> customSlots; // custom slot 1 to 5
    std::deque<ReceivedFrame> musicFrames; // the QT60E's latest complete ones (kKeptTraffic)
    uint8_t battery = 87;
    Faults faults;
    int malformedReports = 0; // packets out of frame or of no known kind

    // The keyboard's memory across a power cycle (FirmwareMemory.h).
    void SaveMemory(FirmwareMemory& memory) const override;
    void LoadMemory(const FirmwareMemory& memory) override;

private:
    bool OnCommand(std::span<const uint8_t, kPacketSize> packet);
    void FinishTransfer(bool committed);
    void Answer(std::span<const uint8_t, kPacketSize> packet, uint8_t status);
    void DecodeMacroArea();
    void DecodeLightTransfer(const Transfer& transfer);

    Model m_model;
    std::optional<Transfer> m_open;
    std::array<uint8_t, kReportSize> m_answer {};
};

} // namespace Emulator
