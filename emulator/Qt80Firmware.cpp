/*
 * Emulates the QT80 output-report protocol. OnOutputReport checks each 64-byte report, applies
 * test faults and passes it to OnReport. OnReport opens and closes sessions, writes image chunks
 * through OnChunk, sets the light mode and answers battery queries. The answer OnReport leaves in
 * m_answer is handed back to the caller; on the receiver link, a plain acknowledgement is handed
 * back when there is none. Ending a session that carried macro chunks decodes the macro image.
 */
#include "emulator/Qt80Firmware.h"
#include "emulator/RecentList.h"

#include <algorithm>
#include <array>

namespace Emulator {
namespace {

// Chunk payloads and the battery level start at byte 8; acknowledgements echo bytes 0 to 7.
constexpr size_t kPayloadOffset = 8;
// The macro image's head, whose first two bytes hold the 0xAA 0x55 marker; the table of 16-bit
// block offsets starts right after it.
constexpr size_t kMacroImageHead = 16;
// A block's header, starting with its 16-bit record count, comes before its 4-byte records.
constexpr size_t kMacroBlockHeader = 4;

size_t LittleEndian16(std::span<const uint8_t> bytes, size_t offset) { return bytes[offset] | bytes[offset + 1] << 8; }

// A 64-byte input report: the request's first eight bytes, then zeros.
std::vector<uint8_t> Acknowledgement(std::span<const uint8_t> report)
{
    std::vector<uint8_t> answer(Qt80Firmware::kReportSize);
    std::copy_n(report.begin(), kPayloadOffset, answer.begin());
    return answer;
}

} // namespace

Qt80Firmware::Qt80Firmware(Link link)
    : m_link(link)
{
}

std::array<uint8_t, 3> Qt80Firmware::KeyEntry(int slot) const
{
    std::array<uint8_t, 3> entry {};
    // Slot s reads bytes 3s to 3s+2; slots outside 0 to 130 give zeros.
    if (slot >= 0 && slot < kKeySlots)
        std::copy_n(keyTable.begin() + 3 * slot, 3, entry.begin());
    return entry;
}

std::array<uint8_t, 3> Qt80Firmware::ColourOf(int ledSlot) const
{
    std::array<uint8_t, 3> colour {};
    // LED slots count from 1, so slot 2 reads bytes 3 to 5; slot 0 or below gives black.
    const size_t offset = 3 * static_cast<size_t>(ledSlot - 1);
    if (ledSlot >= 1 && offset + 3 <= colourTable.size())
        std::copy_n(colourTable.begin() + static_cast<ptrdiff_t>(offset), 3, colour.begin());
    return colour;
}

bool Qt80Firmware::OnOutputReport(std::span<const uint8_t> report, std::optional<std::vector<uint8_t>>& answer)
{
    // Cleared first, so a refused or malformed report leaves the caller with no answer.
    answer.reset();
    if (faults.refuseWrites > 0) {
        --faults.refuseWrites;
        return false;
    }
    KeepRecent(reports, std::vector<uint8_t>(report.begin(), report.end()), kKeptReports);
    if (report.size() != kReportSize || report[0] != kReportId) {
        ++malformedReports;
        return false;
    }
    // Reset for each report, so an earlier battery answer is not sent again.
    m_answer.reset();
    if (!OnReport(report.first<kReportSize>()))
        ++malformedReports;
    // The receiver acknowledges every well-formed report, even one it did not take; the cable
    // answers only when OnReport set an answer.
    if (!m_answer && m_link == Link::Receiver)
        m_answer = Acknowledgement(report);
    // The report has already taken effect; only its answer is dropped.
    if (faults.missingAnswers > 0) {
        --faults.missingAnswers;
        m_answer.reset();
    }
    answer = std::move(m_answer);
    return true;
}

bool Qt80Firmware::IsLightModeReport(std::span<const uint8_t, kReportSize> report) const
{
    // Every byte but the mode is fixed; the two links differ in p1 and p4.
    std::array<uint8_t, kReportSize> expected { kReportId, static_cast<uint8_t>(m_link == Link::Receiver ? 0x24 : 0x00),
        0x03, 0x06, static_cast<uint8_t>(m_link == Link::Receiver ? 0x18 : 0x38), 0, 0, 0, 0x00, report[9], 0x04, 0x00,
        0x00, 0x01, 0xFF, 0xFF, 0xFF };
    // Byte 9, the mode, is copied from the report so that any mode matches; every other byte past
    // 16 must be zero except byte 28.
    expected[28] = 0x01;
    return std::ranges::equal(report, expected);
}

bool Qt80Firmware::OnReport(std::span<const uint8_t, kReportSize> report)
{
    const uint8_t command = report[1], selector = report[2], kind = report[3];
    // A begin also restarts the macro flag, so macro chunks of an unfinished earlier session do
    // not trigger a decode; their bytes stay in the image.
    if (command == 0x01 && kind == 0x01) {
        m_sessionOpen = true;
        m_macroChunksInSession = false;
        return true;
    }
    if (command == 0x02 && kind == 0x02) {
        if (!m_sessionOpen)
            return false;
        m_sessionOpen = false;
        ++sessions;
        // The macro image is decoded only for sessions that wrote macro chunks.
        if (m_macroChunksInSession)
            DecodeMacroImage();
        return true;
    }
    // Chunks outside a session are refused and write nothing.
    if (command == 0x00 && selector == 0x00 && (kind == KeyTable || kind == ColourTable || kind == MacroArea)) {
        if (!m_sessionOpen)
            return false;
        OnChunk(report);
        return true;
    }
    if (selector == 0x03 && kind == 0x06) {
        if (!IsLightModeReport(report))
            return false;
        lightMode = report[9];
        return true;
    }
    if (command == 0x00 && kind == 0x1A) {
        // Battery queries are answered on both links, the level at byte 8.
        m_answer = Acknowledgement(report);
        (*m_answer)[8] = battery;
        return true;
    }
    return false;
}

void Qt80Firmware::OnChunk(std::span<const uint8_t, kReportSize> report)
{
    // Kind at byte 3, announced length at byte 4 (kept only in the record), and the device offset
    // at bytes 5 and 6, low byte first.
    const Chunk chunk { report[3], static_cast<uint16_t>(LittleEndian16(report, 5)), report[4] };
    chunks.push_back(chunk);
    std::vector<uint8_t>& image = chunk.kind == KeyTable ? keyTable : chunk.kind == ColourTable ? colourTable : macroImage;
    if (chunk.kind == MacroArea)
        m_macroChunksInSession = true;
    // The link's full chunk size is copied, trimmed at the image end: a cable chunk at offset 4080
    // copies 16 bytes, not 56.
    const size_t count = std::min(ChunkSize(), image.size() - std::min<size_t>(chunk.offset, image.size()));
    std::copy_n(report.begin() + kPayloadOffset, count, image.begin() + chunk.offset);
}

void Qt80Firmware::DecodeMacroImage()
{
    macros.clear();
    const std::span<const uint8_t> image = macroImage;
    macroImageMarked = image[0] == 0xAA && image[1] == 0x55;
    // The first block follows the offset table straight away, so its offset tells how
    // many macros there are.
    const size_t first = LittleEndian16(image, kMacroImageHead);
    // The first offset must be an even distance past the head, leave room for at least one entry
    // and fall inside the image: 22 gives 3 macros, with offsets at 16, 18 and 20.
    if (first < kMacroImageHead + 2 || (first - kMacroImageHead) % 2 != 0 || first >= image.size()) {
        ++malformedReports;
        return;
    }
    for (size_t i = 0; i < (first - kMacroImageHead) / 2; ++i) {
        const size_t offset = LittleEndian16(image, kMacroImageHead + 2 * i);
        const size_t count = offset + kMacroBlockHeader <= image.size() ? LittleEndian16(image, offset) : 0;
        // A block that runs past the image stops decoding and keeps the macros found so far.
        if (offset + kMacroBlockHeader + 4 * count > image.size()) {
            ++malformedReports;
            return;
        }
        std::vector<Record> records(count);
        for (size_t r = 0; r < count; ++r)
            std::copy_n(image.begin() + static_cast<ptrdiff_t>(offset + kMacroBlockHeader + 4 * r), 4, records[r].begin());
        macros.push_back(std::move(records));
    }
}

} // namespace Emulator
