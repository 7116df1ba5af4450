/*
 * Helpers shared by the key tests: slicing a byte buffer, building assignment and macro-step
 * records, and listing nonzero offsets so a test can show that all other bytes are zero.
 */
#pragma once

#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <span>
#include <vector>

namespace KeysTest {

// Copies count bytes starting at offset. The span's iterators are not bounds-checked, so offset +
// count must not exceed the span's size.
inline std::vector<uint8_t> Bytes(std::span<const uint8_t> bytes, size_t offset, size_t count)
{
    return { bytes.begin() + static_cast<ptrdiff_t>(offset), bytes.begin() + static_cast<ptrdiff_t>(offset + count) };
}

// Profile defaults to 1 and the second value to 0, which is what actions with a single value use.
inline KeyAssignmentRecord Assignment(int keyCode, int macroType, int value, int value2 = 0, int profile = 1)
{
    KeyAssignmentRecord record;
    record.profile = profile;
    record.keyCode = keyCode;
    record.macroType = macroType;
    record.macroValue = value;
    record.macroValue2 = value2;
    return record;
}

inline MacroEventRecord Step(int type, int value)
{
    MacroEventRecord step;
    step.type = type;
    step.value = value;
    return step;
}

// Bytes that are zero everywhere except where a test says.
inline std::vector<size_t> NonZeroOffsets(std::span<const uint8_t> bytes)
{
    std::vector<size_t> offsets;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0)
            offsets.push_back(i);
    return offsets;
}

} // namespace KeysTest
