#pragma once

#include "emulator/FirmwareMemory.h"
#include "platform/core/Export.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace Emulator {

// The firmware side of the QT80, on the cable and behind the 2.4G receiver: 64-byte
// output reports of report id 0x04. Images (key table, colour table, macro area)
// arrive in chunks between begin and end, each chunk carrying its device offset; the
// keyboard takes a chunk's whole payload of its link's chunk size (56 bytes on the
// cable, 24 through the receiver) and does not rely on the announced length, which the
// host understates for a macro area shorter than one chunk. The receiver answers every
// report with an input report; the cable answers only queries.
class VANTOR_EXPORT Qt80Firmware : public RetainedState {
public:
    enum class Link { Cable, Receiver };

    static constexpr size_t kReportSize = 64;
    static constexpr uint8_t kReportId = 0x04;
    static constexpr size_t kImageSize = 4096;
    static constexpr int kKeySlots = 131;

    enum Kind : uint8_t { KeyTable = 0x09, ColourTable = 0x0B, MacroArea = 0x15 };

    struct Chunk {
        uint8_t kind = 0;
        uint16_t offset = 0;
        uint8_t length = 0; // as announced
    };

    using Record = std::array<uint8_t, 4>;

    struct Faults {
        int refuseWrites = 0; // output reports refused outright
        int missingAnswers = 0; // reports left without their answer
    };

    explicit Qt80Firmware(Link link);

    // An output report from the host (report id first). False refuses it. answer is
    // set to the input report the keyboard sends back, if any.
    bool OnOutputReport(std::span<const uint8_t> report, std::optional<std::vector<uint8_t>>& answer);

    Link Which() const { return m_link; }
    size_t ChunkSize() const { return m_link == Link::Cable ? 56 : 24; }
    // The 3-byte entry of a key slot.
    std::array<uint8_t, 3> KeyEntry(int slot) const;
    // The (red, green, blue) of a LED slot, from 1.
    std::array<uint8_t, 3> ColourOf(int ledSlot) const;

    std::vector<uint8_t> keyTable = std::vector<uint8_t>(kImageSize);
    std::vector<uint8_t> colourTable = std::vector<uint8_t>(kImageSize);
    std::vector<uint8_t> macroImage = std::vector<uint8_t>(kImageSize);
    std::vector<std::vector<Record>> macros; // decoded when a session with macro chunks ends
    bool macroImageMarked = false; // the image starts with 0xAA 0x55
    std::vector<Chunk> chunks; // every chunk received, in order
    int sessions = 0; // begin-end pairs completed
    uint8_t lightMode = 0;
    uint8_t battery = 64;
    static constexpr size_t kKeptReports = 1024;
    std::deque<std::vector<uint8_t>> reports; // the latest kKeptReports output reports received
    Faults faults;
    int malformedReports = 0;

    // The keyboard's memory across a power cycle (FirmwareMemory.h).
    void SaveMemory(FirmwareMemory& memory) const override;
    void LoadMemory(const FirmwareMemory& memory) override;

private:
    bool OnReport(std::span<const uint8_t, kReportSize> report);
    void OnChunk(std::span<const uint8_t, kReportSize> report);
    void DecodeMacroImage();

    bool IsLightModeReport(std::span<const uint8_t, kReportSize> report) const;

    Link m_link;
    bool m_sessionOpen = false;
    bool m_macroChunksInSession = false;
    std::optional<std::vector<uint8_t>> m_answer;
};

} // namespace Emulator
