#pragma once

#include "emulator/H70State.h"
#include "platform/core/Export.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Emulator {

// The firmware side of the 3632 family on an H70: 20-byte output reports carry
// 14-byte pieces of a table, each acknowledged by an input report echoing the command;
// a read request is answered by a stream of data reports. Music pieces get no
// acknowledgement. The tables are the H70's state.
class VANTOR_EXPORT Firmware3632 : public H70State {
public:
    static constexpr size_t kReportSize = 20;
    static constexpr uint8_t kReportId = 0x13;
    static constexpr size_t kPieceSize = 14;
    // A read answers at most one transfer's worth, as a write carries.
    static constexpr size_t kMaxTransfer = 512;

    enum Command : uint8_t {
        Matrix = 0x01,
        ColourTable = 0x02,
        MacroArea = 0x03,
        Config = 0x04,
        Password = 0x05,
        Online = 0x07,
        ModeColours = 0x09,
        Music = 0x88,
        ReadFlag = 0x40,
        DamagedFlag = 0x80,
    };

    using Report = std::array<uint8_t, kReportSize>;

    // An input report for the host and how long after the request it becomes readable.
    struct Reply {
        Report bytes;
        uint32_t delayMs = 0;
    };

    // Faults a test can ask for; each counter is used up by the answers it changes.
    struct Faults {
        int dropAcknowledgements = 0; // the next N write pieces are taken but not acknowledged
        int foreignAnswers = 0; // the next N answers carry another command
        int damagedEchoes = 0; // the next N answers echo the command with bit 7 set, and nothing else
        int lateAnswers = 0; // the next N answers (a whole reply stream counts once) come late
        uint32_t lateByMs = 0;
        int extraPackages = 0; // every reply stream carries this many full packages more than the table
    };

    // An output report from the host (report id first); the input reports it causes.
    std::vector<Reply> OnOutputReport(std::span<const uint8_t> report, uint64_t nowMs);

    uint8_t onlineByte = 1; // 0: the keyboard says it is offline
    // The sub-index of a matrix names profile and layer (profile << 2 | layer), as the
    // configurator addresses an H70; otherwise it is the layer of profile 0.
    bool multiBoard = true;
    Faults faults;
    int malformedReports = 0; // reports the firmware could not make sense of
    int badChecksums = 0;

private:
    std::span<uint8_t> TableFor(uint8_t command, int subIndex);
    std::vector<Reply> ReplyStream(uint8_t command, int subIndex, std::span<const uint8_t> data);
    void StoreMusicPiece(std::span<const uint8_t> report, uint64_t nowMs);
    Reply Answer(Report report);

    std::vector<uint8_t> m_musicFrame;
};

} // namespace Emulator
