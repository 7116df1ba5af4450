/*
 * Lays out the QT70-family macro area. After the area-limit check, BlockRecords turns each macro's
 * steps into 4-byte records. BuildQt70MacroArea writes one block per macro after the 400-byte
 * offset table, sizes the buffer in 64-byte reports and ends it with the marker. Any return after
 * the limit check and before the end leaves status DoesNotFit, and only Built carries bytes.
 */
#include "vantordriver/protocol/qt70/Qt70MacroArea.h"

#include "vantordriver/keys/KeyCodes.h"

#include <algorithm>
#include <array>

namespace {

using Record = std::array<uint8_t, 4>;

constexpr size_t kReportSize = 64;
constexpr size_t kBlockHeaderSize = 8;
constexpr size_t kTableEntrySize = 4;
constexpr int kGapDelayMs = 10;

Record DelayRecord(int delayMs)
{
    // Only the low 16 bits of the delay are kept, low byte first: 300 ms is 2C 01 00 50.
    return { static_cast<uint8_t>(delayMs), static_cast<uint8_t>(delayMs >> 8), 0, 0x50 };
}

uint8_t MouseButton(int value)
{
    switch (value) {
    case 1:
        return 0x01;
    case 2:
        return 0x04;
    case 3:
        return 0x02;
    default:
        return 0;
    }
}

Record StepRecord(const MacroEventRecord& step)
{
    const auto usage = static_cast<uint8_t>(UsageFromVirtualKey(step.value));
    switch (step.type) {
    case MacroStepType::kDelay:
        return DelayRecord(step.value);
    case MacroStepType::kKeyDown:
        return { 0, 0, usage, 0xB0 };
    case MacroStepType::kKeyUp:
        return { 0, 0, usage, 0x30 };
    case MacroStepType::kMouseDown:
        return { 0, 0, MouseButton(step.value), 0x90 };
    case MacroStepType::kMouseUp:
        return { 0, 0, MouseButton(step.value), 0x10 };
    default:
        // A step of an unknown type still takes a record, all zeros.
        return {};
    }
}

// The keyboard plays records back to back; two key or mouse records in a row get the
// 10 ms the recorder would have put between them.
std::vector<Record> BlockRecords(std::span<const MacroEventRecord> steps)
{
    std::vector<Record> records;
    int previousType = 0;
    for (const MacroEventRecord& step : steps) {
        if (IsKeyOrMouseStep(step.type) && IsKeyOrMouseStep(previousType))
            records.push_back(DelayRecord(kGapDelayMs));
        records.push_back(StepRecord(step));
        previousType = step.type;
    }
    return records;
}

void PutLittleEndian16(std::vector<uint8_t>& bytes, size_t offset, size_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

Qt70MacroArea BuildQt70MacroArea(std::span<const StoredMacro> macros)
{
    Qt70MacroArea area;
    if (macros.empty())
        return area;
    if (!MacroAreaWithinLimit(macros)) {
        area.status = MacroAreaStatus::OverLimit;
        return area;
    }
    // The inserted delays can take an area within the limit past its buffer, and more
    // than 100 macros would run their offset table into the first block.
    area.status = MacroAreaStatus::DoesNotFit;
    if (macros.size() > kQt70MacroTableSize / kTableEntrySize)
        return area;

    std::vector<uint8_t> bytes(kQt70MacroAreaCapacity);
    size_t end = kQt70MacroTableSize;
    for (size_t i = 0; i < macros.size(); ++i) {
        const size_t entry = i * kTableEntrySize;
        if (macros[i].steps.empty()) {
            // A macro without steps gets no block, and end stays where it was.
            std::fill_n(bytes.begin() + static_cast<ptrdiff_t>(entry), kTableEntrySize, 0xFF);
            continue;
        }
        const std::vector<Record> records = BlockRecords(macros[i].steps);
        // For example, end 400 with three records gives 400 + 8 + 12 = 420.
        const size_t blockEnd = end + kBlockHeaderSize + records.size() * sizeof(Record);
        if (blockEnd > kQt70MacroAreaCapacity)
            return area;
        // The entry holds the offset in its first two bytes, and the header holds the record count
        // in its first two; the other bytes stay 0.
        PutLittleEndian16(bytes, entry, end);
        PutLittleEndian16(bytes, end, records.size());
        size_t at = end + kBlockHeaderSize;
        for (const Record& record : records) {
            std::ranges::copy(record, bytes.begin() + static_cast<ptrdiff_t>(at));
            at += record.size();
        }
        end = blockEnd;
    }

    // One report more than the blocks need: end 420 needs 7, so reports is 8 and the marker sits
    // at 510 and 511.
    const size_t reports = (end + kReportSize - 1) / kReportSize + 1;
    // 3200 bytes is 50 reports, so the blocks may end no later than 3136.
    if (reports * kReportSize > kQt70MacroAreaCapacity)
        return area;
    // This shrinks the buffer to one report past the marker, 576 bytes for 8 reports.
    bytes.resize((reports + 1) * kReportSize);
    bytes[reports * kReportSize - 2] = 0xAA;
    bytes[reports * kReportSize - 1] = 0x55;
    area.status = MacroAreaStatus::Built;
    area.bytes = std::move(bytes);
    area.reportCount = static_cast<uint8_t>(reports);
    return area;
}
