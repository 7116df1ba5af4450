/*
 * Emulates the 3632 family's 20-byte output-report protocol against in-memory tables.
 * OnOutputReport checks a report's id, size and checksum, then either stores a music piece,
 * streams a table back in pieces through ReplyStream, or writes one piece into the table that
 * TableFor selects and acknowledges it through Answer. The fault counters in faults are shared by
 * ReplyStream and Answer and are used up one reply at a time.
 */
#include "emulator/Firmware3632.h"

#include <algorithm>
#include <numeric>

namespace Emulator {
namespace {

// Not a command of the family: what a keyboard busy with something else might answer.
constexpr uint8_t kOtherCommand = 0x3E;

// The layout after the report id: the sub index sits in the high nibble of byte 4 and the piece
// length in the low nibble. The payload runs up to the checksum byte.
enum Byte : size_t {
    CommandByte = 1,
    PackagesByte = 2,
    IndexByte = 3,
    SubIndexAndLengthByte = 4,
    PayloadStart = 5,
    ChecksumByte = 19,
};

// Summed as unsigned, then truncated to a byte, so the checksum is the sum modulo 256.
uint8_t SumOf(std::span<const uint8_t> bytes) { return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u)); }

Firmware3632::Report MakeReport(uint8_t command, uint8_t packages, uint8_t index, uint8_t subIndexAndLength,
    std::span<const uint8_t> payload)
{
    Firmware3632::Report report {};
    report[0] = Firmware3632::kReportId;
    report[CommandByte] = command;
    report[PackagesByte] = packages;
    report[IndexByte] = index;
    report[SubIndexAndLengthByte] = subIndexAndLength;
    // Payload beyond one piece is dropped; unused payload bytes stay zero.
    std::copy_n(payload.begin(), std::min(payload.size(), Firmware3632::kPieceSize), report.begin() + PayloadStart);
    report[ChecksumByte] = SumOf(std::span(report).first(ChecksumByte));
    return report;
}

} // namespace

std::span<uint8_t> Firmware3632::TableFor(uint8_t command, int subIndex)
{
    switch (command) {
    case Matrix: {
        // On a multi-board keyboard, the sub index packs the profile above two layer bits: sub
        // index 6 gives profile 1, layer 2.
        const int profile = multiBoard ? subIndex >> 2 : 0;
        const int layer = multiBoard ? subIndex & 3 : subIndex;
        if (profile >= kProfiles || layer >= kLayers)
            return {};
        return MatrixOf(profile, layer);
    }
    case ColourTable:
        if (subIndex >= kCustomSlots)
            return {};
        return colourTables[static_cast<size_t>(subIndex)];
    case MacroArea: {
        // The area moves in numbered 512-byte chunks.
        const size_t offset = static_cast<size_t>(subIndex) * kMaxTransfer;
        if (offset >= macroArea.size())
            return {};
        return std::span(macroArea).subspan(offset, kMaxTransfer);
    }
    case Config:
        return config;
    case ModeColours:
        return modeColours;
    default:
        return {};
    }
}

std::vector<Firmware3632::Reply> Firmware3632::OnOutputReport(std::span<const uint8_t> report, uint64_t nowMs)
{
    if (report.size() != kReportSize || report[0] != kReportId) {
        ++malformedReports;
        return {};
    }
    const uint8_t command = report[CommandByte];
    // A bad checksum still gets an answer, marked with DamagedFlag, so the host can resend.
    if (SumOf(report.first(ChecksumByte)) != report[ChecksumByte]) {
        ++badChecksums;
        return { Answer(MakeReport(command | DamagedFlag, 1, 0, 0, {})) };
    }
    const int subIndex = report[SubIndexAndLengthByte] >> 4;
    const size_t length = report[SubIndexAndLengthByte] & 0x0F;
    // Music and the Password and Online streams are handled before the read flag is checked.
    if (command == Music) {
        StoreMusicPiece(report, nowMs);
        return {};
    }
    if (command == Password)
        return ReplyStream(command, subIndex, password);
    if (command == Online)
        return ReplyStream(command, subIndex, std::span(&onlineByte, 1));
    if (command & ReadFlag) {
        const std::span<uint8_t> table = TableFor(command & ~ReadFlag, subIndex);
        if (table.empty()) {
            ++malformedReports;
            return {};
        }
        // A read returns at most kMaxTransfer bytes of the table.
        return ReplyStream(command, subIndex, table.first(std::min(table.size(), kMaxTransfer)));
    }

    const std::span<uint8_t> table = TableFor(command, subIndex);
    // The index byte selects which piece of the table is written.
    const size_t offset = size_t { report[IndexByte] } * kPieceSize;
    if (table.empty() || length > kPieceSize || offset >= table.size()) {
        ++malformedReports;
        return {};
    }
    // A piece that runs past the table's end is cut to fit.
    std::copy_n(report.begin() + PayloadStart, std::min(length, table.size() - offset),
        table.begin() + static_cast<std::ptrdiff_t>(offset));
    // With acknowledgements dropped, the write still takes effect; only the answer is withheld.
    if (faults.dropAcknowledgements > 0) {
        --faults.dropAcknowledgements;
        return {};
    }
    return { Answer(MakeReport(command, report[PackagesByte], report[IndexByte], report[SubIndexAndLengthByte], {})) };
}

std::vector<Firmware3632::Reply> Firmware3632::ReplyStream(uint8_t command, int subIndex, std::span<const uint8_t> data)
{
    // While a damaged or foreign answer is pending, a read gets one answer, and Answer uses up
    // that fault.
    if (faults.damagedEchoes > 0 || faults.foreignAnswers > 0)
        return { Answer(MakeReport(command, 1, 0, 0, {})) };
    // A one-byte table gives one package; with two extra packages it gives three, the last two
    // with empty payloads.
    const size_t packages = (data.size() + kPieceSize - 1) / kPieceSize + static_cast<size_t>(faults.extraPackages);
    std::vector<Reply> replies;
    uint32_t delayMs = 0;
    // One late-answer fault delays every package of this stream by the same amount.
    if (faults.lateAnswers > 0) {
        --faults.lateAnswers;
        delayMs = faults.lateByMs;
    }
    for (size_t index = 0; index < packages; ++index) {
        const size_t offset = std::min(index * kPieceSize, data.size());
        const auto piece = data.subspan(offset, std::min(kPieceSize, data.size() - offset));
        // The packages beyond the table claim full pieces of nothing.
        const size_t length = piece.empty() ? kPieceSize : piece.size();
        // The length must fit the low nibble of byte 4.
        replies.push_back({ MakeReport(command, static_cast<uint8_t>(packages), static_cast<uint8_t>(index),
                                static_cast<uint8_t>(subIndex << 4 | static_cast<int>(length)), piece),
            delayMs });
    }
    return replies;
}

Firmware3632::Reply Firmware3632::Answer(Report report)
{
    // A damaged echo takes precedence over a foreign answer, and the lateness fault is applied
    // independently of either.
    if (faults.damagedEchoes > 0) {
        --faults.damagedEchoes;
        report = MakeReport(report[CommandByte] | DamagedFlag, 1, 0, 0, {});
    } else if (faults.foreignAnswers > 0) {
        --faults.foreignAnswers;
        report = MakeReport(kOtherCommand, 1, 0, 0, {});
    }
    uint32_t delayMs = 0;
    if (faults.lateAnswers > 0) {
        --faults.lateAnswers;
        delayMs = faults.lateByMs;
    }
    return { report, delayMs };
}

void Firmware3632::StoreMusicPiece(std::span<const uint8_t> report, uint64_t nowMs)
{
    const size_t length = std::min<size_t>(report[SubIndexAndLengthByte] & 0x0F, kPieceSize);
    // Index 0 starts a new frame; when index + 1 equals the package count, the assembled frame is
    // passed to KeepMusicFrame.
    if (report[IndexByte] == 0)
        m_musicFrame.clear();
    m_musicFrame.insert(m_musicFrame.end(), report.begin() + PayloadStart, report.begin() + PayloadStart + static_cast<std::ptrdiff_t>(length));
    if (report[IndexByte] + 1 == report[PackagesByte])
        KeepMusicFrame(nowMs, m_musicFrame);
}

} // namespace Emulator
