/*
 * Decodes QT60 feature reports into the public profile, light-mode, key, macro-slot and colour
 * state. Fetches are answered from a buffer that the last macro-slot read filled. Set reports are
 * checked for size and device word, kept in the recent list, and dispatched by report id,
 * operation (byte 1) and target (byte 4). A report that nothing handles counts as malformed. Fault
 * counters are spent before a report is looked at.
 */
#include "emulator/Qt60Firmware.h"
#include "emulator/RecentList.h"

#include <algorithm>

namespace Emulator {
namespace {

constexpr uint8_t kWrite = 0x06;
constexpr uint8_t kRead = 0x07;
constexpr uint8_t kSelectProfile = 0x05;
// Write and set-light-mode share 0x06 but sit in different bytes: the operation is byte 1 and the
// target is byte 4.
constexpr uint8_t kSetLightMode = 0x06;
constexpr uint8_t kWriteSlot = 0xC8;
constexpr uint8_t kBindMacro = 0xD7;
constexpr size_t kRecordsOffset = 8;
constexpr size_t kBindingRecordsOffset = 23;
// 126 four-byte colour records starting at byte 8 end at byte 512.
constexpr size_t kLargestColourRecords = 126;

// A slot's records run until a record of kind 0; every kind the keyboard plays is
// not 0.
std::vector<uint8_t> SlotRecords(std::span<const uint8_t> from)
{
    std::vector<uint8_t> records;
    // Reads whole 3-byte records only, stopping at a kind-0 record or when fewer than 3 bytes
    // remain; 01 02 03 00 gives one record.
    for (size_t at = 0; at + 3 <= from.size() && from[at] != 0; at += 3)
        records.insert(records.end(), from.begin() + static_cast<ptrdiff_t>(at), from.begin() + static_cast<ptrdiff_t>(at + 3));
    return records;
}

} // namespace

// Until a slot read fills it, a fetch returns 2048 zero bytes.
Qt60Firmware::Qt60Firmware()
    : m_answer(kReportSize)
{
}

const Qt60Firmware::KeyAssignment* Qt60Firmware::AssignmentOf(int profile, int keyNumber) const
{
    const auto found = keys.find({ profile, keyNumber });
    return found == keys.end() ? nullptr : &found->second;
}

bool Qt60Firmware::OnSetFeature(std::span<const uint8_t> report)
{
    // A refused report is neither kept in the recent list nor counted as malformed.
    if (faults.refuseSets > 0) {
        --faults.refuseSets;
        return false;
    }
    KeepRecent(reports, std::vector<uint8_t>(report.begin(), report.end()), kKeptReports);
    // The size is checked first, so bytes 2 and 3 are read only from a full report.
    if (report.size() != kReportSize || report[2] != 0xBB || report[3] != 0xAA || !OnReport(report.first<kReportSize>())) {
        ++malformedReports;
        return false;
    }
    return true;
}

bool Qt60Firmware::OnReport(std::span<const uint8_t, kReportSize> report)
{
    const uint8_t id = report[0], operation = report[1], target = report[4];
    if (id == 0x02 && operation == kWrite && target == kSelectProfile) {
        activeProfile = report[8];
        return true;
    }
    if (id == 0x02 && operation == kWrite && target == kSetLightMode) {
        lightMode = report[8];
        return true;
    }
    if (id == 0x02 && operation == kRead && target >= kFirstMacroSlot && target <= kLastMacroSlot) {
        // The answer echoes the request's first 8 bytes and puts the slot's first record byte (its
        // kind) at byte 8, or 0 for a free slot. The rest is zeroed and stays until the next read.
        std::fill(m_answer.begin(), m_answer.end(), 0);
        std::copy_n(report.begin(), kRecordsOffset, m_answer.begin());
        const auto slot = macroSlots.find(target);
        m_answer[8] = slot == macroSlots.end() ? 0 : slot->second.front();
        return true;
    }
    if (id == 0x03 && operation == kWrite) {
        KeyAssignment assignment;
        std::copy_n(report.begin() + 8, 3, assignment.flags.begin());
        std::copy_n(report.begin() + 19, 3, assignment.action.begin());
        const auto key = std::make_pair(activeProfile, int { target });
        // An all-zero key write removes the entry and returns the key to its default. Any other
        // write replaces the entry and drops any macro binding it had.
        if (assignment.flags == decltype(assignment.flags) {} && assignment.action == decltype(assignment.action) {})
            keys.erase(key);
        else
            keys[key] = assignment;
        return true;
    }
    if (id == 0x04 && operation == kWrite && report[6] == kWriteSlot) {
        // Slot numbers outside 181..197 are refused and so count as malformed.
        if (target < kFirstMacroSlot || target > kLastMacroSlot)
            return false;
        std::vector<uint8_t> records = SlotRecords(report.subspan(kRecordsOffset));
        if (records.empty())
            macroSlots.erase(target);
        else
            macroSlots[target] = std::move(records);
        return true;
    }
    if (id == 0x04 && operation == kWrite && report[6] == kBindMacro) {
        OnKeyMacro(report);
        return true;
    }
    if (id == 0x05 && operation == kWrite && target == 0xC9) {
        customColours.clear();
        // Each colour write replaces the whole list; records run until one whose key code is 0.
        for (size_t i = 0; i < kLargestColourRecords && report[kRecordsOffset + 4 * i] != 0; ++i) {
            std::array<uint8_t, 4> record;
            std::copy_n(report.begin() + static_cast<ptrdiff_t>(kRecordsOffset + 4 * i), 4, record.begin());
            customColours.push_back(record);
        }
        return true;
    }
    return false;
}

void Qt60Firmware::OnKeyMacro(std::span<const uint8_t, kReportSize> report)
{
    KeyAssignment assignment;
    std::copy_n(report.begin() + 8, 3, assignment.flags.begin());
    std::copy_n(report.begin() + 19, 3, assignment.action.begin());
    MacroBinding binding;
    // The slot travels as its distance from the first slot.
    binding.slot = kFirstMacroSlot + report[20];
    binding.playTimes = report[10];
    // Bytes 20 and 21 are also copied as the action's data1 and data2. Here byte 20 = 2 names slot
    // 183, and byte 21 is the record byte count, at most 255, so the span from byte 23 stays
    // inside the report.
    const auto records = report.subspan(kBindingRecordsOffset, report[21]);
    binding.records.assign(records.begin(), records.end());
    assignment.macro = std::move(binding);
    // The binding goes to the active profile's key from byte 4; the slot is not checked against
    // the stored slots.
    keys[{ activeProfile, report[4] }] = std::move(assignment);
}

std::optional<std::vector<uint8_t>> Qt60Firmware::OnGetFeature(uint8_t reportId)
{
    // A missing answer is spent on any fetch, whatever its id.
    if (faults.missingAnswers > 0) {
        --faults.missingAnswers;
        return std::nullopt;
    }
    if (reportId != 0x02)
        return std::nullopt;
    return m_answer;
}

} // namespace Emulator
