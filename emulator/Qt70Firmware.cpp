/*
 * Emulates the framed feature-report protocol of the QT70 and QT60E. OnSetFeature checks each
 * 65-byte report and appends data reports straight to the open transfer. Otherwise it applies test
 * faults or hands the packet to OnCommand, which moves a transfer through begin, header, end and
 * commit. End records the transfer and decodes macro areas and music frames; commit stores the key
 * table and decodes lights. Every command packet except a battery query leaves a status answer in
 * m_answer, which OnGetFeature returns until the next command replaces it.
 */
#include "emulator/Qt70Firmware.h"
#include "emulator/RecentList.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace Emulator {
namespace {

// The first packet byte of every command; OnCommand refuses packets that start with anything else.
constexpr uint8_t kFrame = 0x04;
// Upper bound on the 4-byte offset-table entries that DecodeMacroArea reads, so the table spans at
// most 400 bytes.
constexpr size_t kMacroTableEntries = 100;
constexpr size_t kMacroBlockHeader = 8;
constexpr size_t kLightRecordSize = 16;
// Offset of the QT70 colour entries in light data: 4 bytes per LED slot, with the colour in the
// last three.
constexpr size_t kQt70ColourEntries = 512;
// Offset of the 16-byte mode record in QT70 light data; on the QT60E the record starts at 0.
constexpr size_t kQt70ModeRecord = 1088;
// Subtracted from a custom-slot header's p2 to give the slot key, so p2 0x83 fills customSlots[3].
constexpr uint8_t kCustomSlotBase = 0x80;

// Header commands name a transfer's kind, and OnCommand handles them all in one branch.
bool IsHeader(uint8_t command)
{
    switch (command) {
    case Qt70Firmware::KeyTable:
    case Qt70Firmware::LightConfig:
    case Qt70Firmware::MacroArea:
    case Qt70Firmware::MusicFrame:
    case Qt70Firmware::CustomSlot:
        return true;
    default:
        return false;
    }
}

// Needs both marker bytes inside the buffer, so a buffer that is too short counts as unmarked
// instead of being read out of range.
bool EndsWithMarker(std::span<const uint8_t> bytes, size_t markerOffset)
{
    return bytes.size() >= markerOffset + 2 && bytes[markerOffset] == 0xAA && bytes[markerOffset + 1] == 0x55;
}

// The end report exactly as hosts send it: the command and zeros.
bool IsEndPacket(std::span<const uint8_t> packet)
{
    // A packet that carries the end command but has any nonzero byte after it is not an end
    // report, so it is taken as data while a transfer still takes data.
    return packet[0] == kFrame && packet[1] == Qt70Firmware::End
        && std::all_of(packet.begin() + 2, packet.end(), [](uint8_t byte) { return byte == 0; });
}

// Reads two bytes low first: 0x90 0x01 gives 0x0190 = 400. Callers check that both bytes are in
// range.
size_t LittleEndian16(std::span<const uint8_t> bytes, size_t offset) { return bytes[offset] | bytes[offset + 1] << 8; }

} // namespace

Qt70Firmware::Qt70Firmware(Model model)
    : m_model(model)
{
}

// EndsWithMarker looks for the marker here when a key table is committed.
size_t Qt70Firmware::KeyTableMarkerOffset() const { return m_model == Model::Qt70 ? 638 : 574; }

// Slot s sits at bytes 4s to 4s+3, so slot 3 reads bytes 12 to 15. Negative slots, slots past the
// table and any slot before the first commit give zeros.
Qt70Firmware::Record Qt70Firmware::KeyEntry(int slot) const
{
    Record entry {};
    const size_t offset = 4 * static_cast<size_t>(slot);
    if (slot >= 0 && offset + entry.size() <= keyTable.size())
        std::copy_n(keyTable.begin() + static_cast<ptrdiff_t>(offset), entry.size(), entry.begin());
    return entry;
}

bool Qt70Firmware::OnSetFeature(std::span<const uint8_t> report)
{
    // Refusals come before the report is kept, so refused reports never appear in reports.
    if (faults.refuseSets > 0) {
        --faults.refuseSets;
        return false;
    }
    // Kept before validation, so malformed reports are recorded too.
    KeepRecent(reports, std::vector<uint8_t>(report.begin(), report.end()), kKeptTraffic);
    // Only 65-byte reports with report id 0 are taken; the id is then dropped, leaving packet
    // bytes 1 to 64.
    if (report.size() != kReportSize || report[0] != 0) {
        ++malformedReports;
        return false;
    }
    const auto packet = report.subspan<1, kPacketSize>();
    // Once a header has announced its reports, the next ones are data, whatever they
    // hold, up to the announced count or an end report, whichever comes first: hosts
    // announce one report more than they send for some tables.
    if (m_open && m_open->TakesData() && !IsEndPacket(packet)) {
        // Data reports skip the answer faults and never call Answer, so a fetch still returns the
        // previous status.
        m_open->data.insert(m_open->data.end(), packet.begin(), packet.end());
        return true;
    }
    // A faulted packet never reaches OnCommand, so the transfer state stays as it was.
    if (faults.repeatAnswers > 0) {
        --faults.repeatAnswers;
        Answer(packet, Repeat);
        return true;
    }
    if (faults.rejectAnswers > 0) {
        --faults.rejectAnswers;
        Answer(packet, Rejected);
        return true;
    }
    const bool taken = OnCommand(packet);
    if (!taken)
        ++malformedReports;
    // OnCommand has already written the battery answer; calling Answer here would zero the battery
    // bytes again.
    if (packet[1] != BatteryQuery)
        Answer(packet, taken ? Accepted : Rejected);
    return true;
}

bool Qt70Firmware::OnCommand(std::span<const uint8_t, kPacketSize> packet)
{
    if (packet[0] != kFrame)
        return false;
    const uint8_t command = packet[1];
    // A new begin replaces any open transfer; a transfer that had not ended is dropped without
    // being recorded.
    if (command == Begin || command == BeginMacros) {
        m_open = Transfer {};
        m_open->begin = command;
        return true;
    }
    if (IsHeader(command)) {
        // Only the music frames of the QT60E come with a header but without begin.
        if (!m_open || m_open->kind != 0) {
            if (command != MusicFrame)
                return false;
            m_open = Transfer {};
        }
        m_open->kind = command;
        m_open->p2 = packet[2];
        // With p8 = 3, up to 192 data bytes are taken before TakesData turns false.
        m_open->announcedReports = packet[8];
        return true;
    }
    switch (command) {
    case End:
        if (!m_open || m_open->ended)
            return false;
        m_open->ended = true;
        // Macro areas and music frames are taken at end without a commit; key tables and lights
        // wait for Commit.
        if (m_open->kind == MacroArea && m_open->Complete()) {
            macroArea = m_open->data;
            DecodeMacroArea();
        }
        if (m_open->kind == MusicFrame && m_open->Complete())
            KeepRecent(musicFrames, { Platform::CurrentClock().NowMs(), m_open->data }, kKeptTraffic);
        // Only End appends here, and it cannot run twice on one transfer, so Commit's
        // transfers.back() is this transfer.
        KeepRecent(transfers, *m_open, kKeptTraffic);
        return true;
    case Commit:
        if (!m_open || !m_open->ended || m_open->committed)
            return false;
        m_open->committed = true;
        transfers.back().committed = true;
        // Complete needs data, no more than the announced reports' worth, so an empty key-table
        // transfer leaves the old table in place.
        if (m_open->kind == KeyTable && m_open->Complete()) {
            keyTable = m_open->data;
            keyTableMarked = EndsWithMarker(keyTable, KeyTableMarkerOffset());
        }
        // DecodeLightTransfer ignores kinds other than light configuration and custom slots.
        if (m_open->Complete())
            DecodeLightTransfer(*m_open);
        // After a commit, the next transfer needs a begin, or a music frame header.
        m_open.reset();
        return true;
    case BatteryQuery: {
        Answer(packet, Accepted);
        // The battery level goes to a4 (m_answer[5] behind the report id), and a14 is set to 1.
        m_answer[1 + 4] = battery;
        m_answer[1 + 14] = 1;
        return true;
    }
    default:
        return false;
    }
}

void Qt70Firmware::Answer(std::span<const uint8_t, kPacketSize> packet, uint8_t status)
{
    // The answer is the report id 0, then the packet's frame, command and p2, then the status: 04
    // 13 01 taken gives 00 04 13 01 01 and zeros.
    m_answer.fill(0);
    std::copy_n(packet.begin(), 3, m_answer.begin() + 1);
    m_answer[1 + 3] = status;
}

std::optional<std::vector<uint8_t>> Qt70Firmware::OnGetFeature()
{
    // Each failed fetch uses up one count but keeps m_answer, so a later fetch still returns it.
    if (faults.missingAnswers > 0) {
        --faults.missingAnswers;
        return std::nullopt;
    }
    return std::vector<uint8_t>(m_answer.begin(), m_answer.end());
}

void Qt70Firmware::DecodeLightTransfer(const Transfer& transfer)
{
    const std::span<const uint8_t> data = transfer.data;
    if (transfer.kind == LightConfig) {
        // The QT70 needs at least 1104 bytes (record at 1088 plus 16); the QT60E needs 16.
        const size_t record = m_model == Model::Qt70 ? kQt70ModeRecord : 0;
        if (data.size() < record + kLightRecordSize)
            return;
        lightRecord.assign(data.begin() + static_cast<ptrdiff_t>(record),
            data.begin() + static_cast<ptrdiff_t>(record + kLightRecordSize));
        // The mode is the record's first byte; the profile comes from the header's p2 on both
        // models.
        lightMode = data[record];
        lightProfile = transfer.p2;
        // Slot s reads bytes 513+4s to 515+4s; the last slot, 143, ends at 1087, inside the 1104
        // bytes already checked.
        if (m_model == Model::Qt70)
            for (int slot = 0; slot < kLedSlots; ++slot)
                std::copy_n(data.begin() + static_cast<ptrdiff_t>(kQt70ColourEntries + 4 * slot + 1), 3,
                    ledColours[slot].begin());
        return;
    }
    // p2 must exceed 0x80; the slot colours are rebuilt from scratch, so slots the data does not
    // reach stay dark.
    if (transfer.kind == CustomSlot && transfer.p2 > kCustomSlotBase) {
        // An entry counts when it names its own slot; the rest of the image is dark.
        SlotColours& colours = customSlots[transfer.p2 - kCustomSlotBase];
        colours = {};
        for (int slot = 0; slot < kLedSlots && 4 * static_cast<size_t>(slot) + 4 <= data.size(); ++slot)
            if (data[4 * slot] == slot)
                std::copy_n(data.begin() + static_cast<ptrdiff_t>(4 * slot + 1), 3, colours[slot].begin());
    }
}

void Qt70Firmware::DecodeMacroArea()
{
    macros.clear();
    // The marker is sought in the area's last two bytes.
    macroAreaMarked = macroArea.size() >= 2 && EndsWithMarker(macroArea, macroArea.size() - 2);
    const std::span<const uint8_t> area = macroArea;
    // Each 4-byte table entry starts with a 16-bit block offset; an all-zero entry ends the table
    // and an all-0xFF entry is a macro without steps.
    for (size_t entry = 0; entry < kMacroTableEntries && 4 * entry + 4 <= area.size(); ++entry) {
        const auto bytes = area.subspan(4 * entry, 4);
        if (std::ranges::all_of(bytes, [](uint8_t b) { return b == 0; }))
            break;
        if (std::ranges::all_of(bytes, [](uint8_t b) { return b == 0xFF; })) {
            macros.emplace_back(std::nullopt);
            continue;
        }
        const size_t offset = LittleEndian16(area, 4 * entry);
        // A block is an 8-byte header starting with the record count, then 4-byte records: offset
        // 400, count 2 gives records at 408 to 415 and end 416.
        const size_t count = offset + kMacroBlockHeader <= area.size() ? LittleEndian16(area, offset) : 0;
        const size_t end = offset + kMacroBlockHeader + 4 * count;
        // A block outside the area stops decoding, keeps the macros found so far and counts one
        // malformed report.
        if (offset + kMacroBlockHeader > area.size() || end > area.size()) {
            ++malformedReports;
            break;
        }
        std::vector<Record> records(count);
        for (size_t i = 0; i < count; ++i)
            std::copy_n(area.begin() + static_cast<ptrdiff_t>(offset + kMacroBlockHeader + 4 * i), 4, records[i].begin());
        macros.emplace_back(std::move(records));
    }
}

} // namespace Emulator
