/*
 * Builds the QT60's 2048-byte feature reports. Report lays down the leading header bytes (id, read
 * or write code, the device word, then command bytes), and PutAt copies each body to a fixed
 * offset, clipped to the report. Key assignments go one report at a time. Macros instead become
 * 3-byte records (EncodeQt60MacroRecords), which are written to a device slot or bound to a key
 * with their records repeated.
 */
#include "vantordriver/protocol/qt60/Qt60Reports.h"

#include "vantordriver/keys/KeyActionEncoding.h"
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/StoredMacro.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr uint8_t kDeviceWordHigh = 0xBB;
constexpr uint8_t kDeviceWordLow = 0xAA;
constexpr uint8_t kWrite = 0x06;
constexpr uint8_t kRead = 0x07;

constexpr size_t kRecordsOffset = 8;
constexpr size_t kKeyMacroRecordsOffset = 23;
constexpr size_t kLargestRecordsLength = 0xFF;

// Every builder starts here, so any byte it does not set stays 0.
Qt60Report Report(std::initializer_list<uint8_t> leading)
{
    Qt60Report report(kQt60ReportSize);
    std::ranges::copy(leading, report.begin());
    return report;
}

// Copies only what fits between offset and the report's end, so the report never grows: three
// bytes put at 2046 copy two.
void PutAt(Qt60Report& report, size_t offset, std::span<const uint8_t> bytes)
{
    const size_t count = std::min(bytes.size(), report.size() - std::min(offset, report.size()));
    std::copy_n(bytes.begin(), count, report.begin() + static_cast<ptrdiff_t>(offset));
}

uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

} // namespace

Qt60Report Qt60ProfileSelect(int profile)
{
    return Report({ 0x02, kWrite, kDeviceWordHigh, kDeviceWordLow, 0x05, 0x00, 0x01, 0x00, Byte(profile) });
}

Qt60Report Qt60LightMode(uint8_t mode)
{
    return Report({ 0x02, kWrite, kDeviceWordHigh, kDeviceWordLow, 0x06, 0x00, 0x01, 0x00, mode });
}

Qt60Report Qt60CustomColours(std::span<const std::array<uint8_t, 4>> records)
{
    // Four-byte records follow one another from byte 8, so the second lands at 12 and the third at
    // 16.
    Qt60Report report = Report({ 0x05, kWrite, kDeviceWordHigh, kDeviceWordLow, 0xC9, 0x00, 0xB8, 0x01 });
    size_t at = kRecordsOffset;
    for (const auto& record : records) {
        PutAt(report, at, record);
        at += record.size();
    }
    return report;
}

std::optional<Qt60Report> Qt60KeyCommand(const KeyAssignmentRecord& assignment, const MacroCatalog& macros)
{
    const int keyNumber = DirectKeyNumberFromUsage(assignment.keyCode);
    // Key number 0 means the code has no QT60 key; macros go through Qt60KeyMacroCommand instead.
    if (keyNumber == 0 || assignment.macroType == MacroType::kMacro)
        return std::nullopt;
    Qt60Report report = Report({ 0x03, kWrite, kDeviceWordHigh, kDeviceWordLow, Byte(keyNumber), 0x00, 0x0F, 0x00 });
    // A default assignment is the bare header, with zeros from byte 8 on.
    if (assignment.macroType == MacroType::kDefault)
        return report;
    std::array<uint8_t, 3> entry {};
    if (!EncodeKeyAction(DeviceFamily::Qt60, assignment, macros, entry))
        return std::nullopt;
    // Bytes 8 to 10 are 1 and then the flag twice, and the flag is 0 only for mouse actions. The
    // encoded 3-byte action goes at 19.
    const uint8_t enabled = assignment.macroType == MacroType::kMouse ? 0 : 1;
    PutAt(report, 8, std::array<uint8_t, 3> { 0x01, enabled, enabled });
    PutAt(report, 19, entry);
    return report;
}

Qt60Report Qt60SlotQuery(int slot)
{
    return Report({ 0x02, kRead, kDeviceWordHigh, kDeviceWordLow, Byte(slot), 0x00, 0x0F });
}

Qt60Report Qt60SlotWrite(int slot, std::span<const uint8_t> records)
{
    Qt60Report report = Report({ 0x04, kWrite, kDeviceWordHigh, kDeviceWordLow, Byte(slot), 0x00, 0xC8, 0x00 });
    PutAt(report, kRecordsOffset, records);
    return report;
}

std::vector<uint8_t> EncodeQt60MacroRecords(std::span<const MacroEventRecord> steps)
{
    std::vector<uint8_t> records;
    const auto append = [&](uint8_t a, uint8_t b, uint8_t c) { records.insert(records.end(), { a, b, c }); };
    int previousType = 0;
    for (const MacroEventRecord& step : steps) {
        // Down A then up A becomes down, a delay of 10, then up: nine bytes.
        if (IsKeyOrMouseStep(step.type) && IsKeyOrMouseStep(previousType))
            append(0x06, 10, 0);
        // This is set before the switch, so a step with no record still counts as the previous
        // step.
        previousType = step.type;
        const uint8_t usage = Byte(UsageFromVirtualKey(step.value));
        switch (step.type) {
        case MacroStepType::kDelay:
            // The delay is sent low byte first: 300 ms gives 0x2C, 0x01.
            append(0x06, Byte(step.value), Byte(step.value >> 8));
            break;
        case MacroStepType::kKeyDown:
            append(0x84, usage, 0);
            break;
        case MacroStepType::kKeyUp:
            append(0x04, usage, 0);
            break;
        case MacroStepType::kMouseDown:
            append(0x81, MacroMouseButtonBit(step.value), 0);
            break;
        case MacroStepType::kMouseUp:
            append(0x01, MacroMouseButtonBit(step.value), 0);
            break;
        default:
            break;
        }
    }
    return records;
}

std::optional<Qt60Report> Qt60KeyMacroCommand(int keyCode, int slot, int playTimes, std::span<const uint8_t> records)
{
    const int keyNumber = DirectKeyNumberFromUsage(keyCode);
    // 255 bytes is 85 three-byte records, the most the length byte at 21 can state.
    if (keyNumber == 0 || records.size() > kLargestRecordsLength)
        return std::nullopt;
    Qt60Report report = Report({ 0x04, kWrite, kDeviceWordHigh, kDeviceWordLow, Byte(keyNumber), 0x00, 0xD7, 0x00,
        0x01, 0x01, Byte(playTimes) });
    // The keyboard numbers its slots from 181 in one byte: slot + 75 wraps to 0..16.
    PutAt(report, 19, std::array<uint8_t, 4> { 4, Byte(slot + 75), Byte(static_cast<int>(records.size())), 0 });
    // The records follow the 4-byte block at 19 to 22, so even 255 bytes end at 277.
    PutAt(report, kKeyMacroRecordsOffset, records);
    return report;
}
