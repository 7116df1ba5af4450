#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <cstdint>
#include <vector>

// The kinds of a macro step (the type column of its row).
namespace MacroStepType {
inline constexpr int kDelay = 1; // value: milliseconds
inline constexpr int kKeyDown = 2; // value: virtual-key code
inline constexpr int kKeyUp = 3;
inline constexpr int kMouseDown = 4; // value: 1 left, 2 middle, 3 right
inline constexpr int kMouseUp = 5;
} // namespace MacroStepType

// One stored macro with its steps in record_index order, as every macro upload reads it.
struct StoredMacro {
    MacroRecord macro;
    std::vector<MacroEventRecord> steps;
};

inline bool IsKeyStep(int type) { return type == MacroStepType::kKeyDown || type == MacroStepType::kKeyUp; }
inline bool IsMouseStep(int type) { return type == MacroStepType::kMouseDown || type == MacroStepType::kMouseUp; }
inline bool IsKeyOrMouseStep(int type) { return IsKeyStep(type) || IsMouseStep(type); }

// The button bit the QT60 and QT80 macro records take for a mouse step's value (1 left,
// 2 middle, 3 right); 0 for any other value. The QT70 numbers middle and right the other
// way round.
inline uint8_t MacroMouseButtonBit(int value)
{
    switch (value) {
    case 1:
        return 0x01;
    case 2:
        return 0x02;
    case 3:
        return 0x04;
    default:
        return 0;
    }
}
