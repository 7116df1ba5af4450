/*
 * Builds the QT80 macro image. It starts with a 16-byte head marked AA 55, then a 2-byte offset
 * for each macro, then one block per macro. BlockRecords turns steps into 4-byte records and
 * stores each delay in the record before it. Every macro, even one without steps, gets a block
 * with its record count.
 */
#include "vantordriver/protocol/qt80/Qt80MacroImage.h"

#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/StoredMacro.h"

#include <algorithm>
#include <array>

namespace {

using Record = std::array<uint8_t, 4>;

constexpr size_t kBlockHeaderSize = 4;
constexpr int kLargestDelay = 0xFFFF;

// Kind and code of a step; zero for a step the keyboard has no record kind for.
std::array<uint8_t, 2> KindAndCode(const MacroEventRecord& step)
{
    const auto usage = static_cast<uint8_t>(UsageFromVirtualKey(step.value));
    // The button bit is read for every step, but only the mouse cases use it. A mouse step whose
    // button gives 0 becomes kind 0.
    const uint8_t button = MacroMouseButtonBit(step.value);
    switch (step.type) {
    case MacroStepType::kKeyDown:
        return { 0x8A, usage };
    case MacroStepType::kKeyUp:
        return { 0x0A, usage };
    case MacroStepType::kMouseDown:
        return { static_cast<uint8_t>(button ? 0x81 : 0), button };
    case MacroStepType::kMouseUp:
        return { static_cast<uint8_t>(button ? 0x01 : 0), button };
    default:
        return { 0, 0 };
    }
}

// The delay belongs to the step it follows; a delay before the first step has none.
std::vector<Record> BlockRecords(std::span<const MacroEventRecord> steps)
{
    std::vector<Record> records;
    for (const MacroEventRecord& step : steps) {
        if (step.type == MacroStepType::kDelay) {
            // A delay with no record before it is dropped.
            if (records.empty())
                continue;
            const int delay = std::clamp(step.value, 0, kLargestDelay);
            // Two delays in a row overwrite each other, so the last one wins. For example, down A,
            // delay 50, up A gives {50, 0, 0x8A, usage} and {0, 0, 0x0A, usage}.
            records.back()[0] = static_cast<uint8_t>(delay);
            records.back()[1] = static_cast<uint8_t>(delay >> 8);
            continue;
        }
        const auto [kind, code] = KindAndCode(step);
        records.push_back({ 0, 0, kind, code });
    }
    return records;
}

void PutLittleEndian16(std::vector<uint8_t>& bytes, size_t offset, size_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

Qt80MacroImage BuildQt80MacroImage(std::span<const StoredMacro> macros)
{
    Qt80MacroImage image;
    if (macros.empty())
        return image;
    if (!MacroAreaWithinLimit(macros)) {
        image.status = MacroAreaStatus::OverLimit;
        return image;
    }
    // Within the limit every block fits: 6 bytes a macro and 4 a step at most.
    std::vector<uint8_t> bytes(kQt80MacroImageHead + 2 * macros.size());
    bytes[0] = 0xAA;
    bytes[1] = 0x55;
    for (size_t i = 0; i < macros.size(); ++i) {
        const std::vector<Record> records = BlockRecords(macros[i].steps);
        // The current size is where this macro's block starts. With two macros the table ends at
        // 20, so macro 0's block starts at 20.
        PutLittleEndian16(bytes, kQt80MacroImageHead + 2 * i, bytes.size());
        const size_t block = bytes.size();
        // The header is 4 bytes, with the record count in the first two and zeros in the rest.
        bytes.resize(block + kBlockHeaderSize);
        PutLittleEndian16(bytes, block, records.size());
        for (const Record& record : records)
            bytes.insert(bytes.end(), record.begin(), record.end());
    }
    image.status = MacroAreaStatus::Built;
    image.bytes = std::move(bytes);
    return image;
}
