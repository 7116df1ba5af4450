/*
 * Holds the fixed tables behind the key-assignment categories. It maps each category to its
 * display text id and finds system-command, multimedia and mouse entries by their stored id. It
 * also gives the mouse button code for each family. Each lookup is a linear scan that returns a
 * pointer into a constant table, or null when no entry matches.
 */
#include "vantordriver/keys/KeyActions.h"

#include <algorithm>

namespace {

constexpr ActionCategory kCategories[] = {
    { MacroType::kDefault, 56 },
    { MacroType::kSystemCommand, 50 },
    { MacroType::kMultimedia, 51 },
    { MacroType::kMacro, 52 },
    { MacroType::kMouse, 53 },
    { MacroType::kKeyCommand, 54 },
};

// Bits of the modifier byte, as ModifierBitFromUsage gives them: usage 0xE0 gives 0x01, 0xE2 gives
// 0x04 and 0xE3 gives 0x08.
constexpr uint8_t kLeftCtrl = 0x01;
constexpr uint8_t kLeftAlt = 0x04;
constexpr uint8_t kLeftGui = 0x08;

// Fields: store id, text id, modifier bits, keyboard usage of the key.
constexpr SystemCommand kSystemCommands[] = {
    { 610, 60, kLeftAlt, 0x3D }, // Close Window: Alt+F4
    { 611, 61, kLeftAlt, 0x2B }, // Toggle Window: Alt+Tab
    { 612, 62, kLeftGui, 0x07 }, // Show Desktop: Win+D
    { 613, 63, kLeftCtrl, 0x1D }, // Undo: Ctrl+Z
    { 614, 64, kLeftCtrl, 0x04 }, // Select All: Ctrl+A
    { 615, 65, kLeftCtrl, 0x09 }, // Find: Ctrl+F
    { 616, 66, kLeftCtrl, 0x11 }, // New: Ctrl+N
    { 617, 67, kLeftCtrl, 0x13 }, // Print: Ctrl+P
    { 618, 68, kLeftCtrl, 0x16 }, // Save: Ctrl+S
    { 619, 69, kLeftGui, 0x15 }, // Run: Win+R
    { 620, 70, kLeftGui, 0x0F }, // Lock PC: Win+L
};

// Fields: store id, text id, consumer usage, H70 command number.
constexpr MultimediaCommand kMultimediaCommands[] = {
    { 630, 75, 0xCD, 0x22 }, // Play/Pause
    { 631, 76, 0xB7, 0x23 }, // Stop
    { 632, 77, 0xB6, 0x24 }, // Previous
    { 633, 78, 0xB5, 0x25 }, // Next
    { 634, 79, 0xE9, 0x26 }, // Volume+
    { 635, 80, 0xEA, 0x27 }, // Volume-
    { 636, 81, 0xE2, 0x28 }, // Mute
};

// Rows are in menu order, so the ids run 650, 652, 651; lookups scan by id, so the row order does
// not affect them.
constexpr MouseFunction kMouseFunctions[] = {
    { 650, 82, 0x01, 0x01, 0 }, // Left Button
    { 652, 83, 0x02, 0x02, 1 }, // Right Button
    { 651, 84, 0x04, 0x04, 2 }, // Middle Button
    { 653, 85, 0x08, 0x10, 4 }, // Forward
    { 654, 86, 0x10, 0x08, 3 }, // Backward
};

template <typename Entry>
const Entry* FindById(std::span<const Entry> entries, int id)
{
    // The first row with a matching id wins; the pointer refers to static storage.
    const auto found = std::ranges::find(entries, id, &Entry::id);
    return found == entries.end() ? nullptr : &*found;
}

} // namespace

std::span<const ActionCategory> ActionCategories() { return kCategories; }
std::span<const SystemCommand> SystemCommands() { return kSystemCommands; }
std::span<const MultimediaCommand> MultimediaCommands() { return kMultimediaCommands; }
std::span<const MouseFunction> MouseFunctions() { return kMouseFunctions; }

const ActionCategory* FindActionCategory(int macroType)
{
    // Matches on macroType; an unknown category gives null.
    const auto found = std::ranges::find(kCategories, macroType, &ActionCategory::macroType);
    return found == std::end(kCategories) ? nullptr : &*found;
}

const SystemCommand* FindSystemCommand(int id) { return FindById(SystemCommands(), id); }
const MultimediaCommand* FindMultimediaCommand(int id) { return FindById(MultimediaCommands(), id); }
const MouseFunction* FindMouseFunction(int id) { return FindById(MouseFunctions(), id); }

uint8_t MouseButtonCode(const MouseFunction& function, DeviceFamily family)
{
    switch (family) {
    // The QT70 and QT60 families share the direct code.
    case DeviceFamily::Qt70:
    case DeviceFamily::Qt60:
        return function.directCode;
    case DeviceFamily::Qt80:
        return function.qt80Code;
    case DeviceFamily::H70:
        return function.h70Code;
    }
    // Only reached for a value outside the enum.
    return 0;
}
