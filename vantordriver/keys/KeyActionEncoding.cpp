/*
 * Builds one key-table entry from a stored assignment for each device family. Encode resolves the
 * assignment's category to its fixed entry or catalog macro. The per-category encoders lay out the
 * type byte and data bytes in the family's order. EncodeKeyAction copies only the bytes an
 * encoding names, up to the family's entry size, into the caller's buffer. This lets the H70 keep
 * bytes from the default table the caller started with.
 */
#include "vantordriver/keys/KeyActionEncoding.h"

#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyCodes.h"

#include <optional>

namespace {

constexpr int kH70SpecialKey = 0xFA;

// The bytes an encoding names, in entry order; unnamed ones (the H70's kept bytes) are
// left as they are.
struct EntryBytes {
    // Three-byte families leave the fourth slot unset; slots past KeyEntrySize are never copied.
    std::optional<uint8_t> bytes[4];
};

// Keeps only the low eight bits.
uint8_t Byte(int value) { return static_cast<uint8_t>(value); }

std::optional<EntryBytes> EncodeSystemCommand(DeviceFamily family, const SystemCommand& command)
{
    switch (family) {
    case DeviceFamily::Qt70:
        return EntryBytes { 2, command.modifier, command.usage, 0 };
    case DeviceFamily::Qt60:
        return EntryBytes { 2, command.modifier, command.usage };
    case DeviceFamily::Qt80:
        return EntryBytes { 0x20, command.modifier, command.usage };
    case DeviceFamily::H70:
        // Close Window on the H70: modifier 0x04 and usage 0x3D (F4, virtual key 115) give {0,
        // 0x04, kept, 115}.
        return EntryBytes { 0, command.modifier, std::nullopt, Byte(VirtualKeyFromUsage(command.usage)) };
    }
    return std::nullopt;
}

std::optional<EntryBytes> EncodeMultimedia(DeviceFamily family, const MultimediaCommand& command)
{
    switch (family) {
    case DeviceFamily::Qt70:
        return EntryBytes { 3, command.consumerUsage, 0, 0 };
    case DeviceFamily::Qt60:
        return EntryBytes { 3, 0, command.consumerUsage };
    case DeviceFamily::Qt80:
        return EntryBytes { 0x30, command.consumerUsage, 0 };
    case DeviceFamily::H70:
        // Type 1 with the H70's own command number in byte 2; bytes 1 and 3 keep the caller's
        // values.
        return EntryBytes { 1, std::nullopt, command.h70Code, std::nullopt };
    }
    return std::nullopt;
}

std::optional<EntryBytes> EncodeMacro(DeviceFamily family, const MacroCatalog::Entry& macro)
{
    const uint8_t position = Byte(macro.position);
    const uint8_t playTimes = Byte(macro.playTimes);
    switch (family) {
    case DeviceFamily::Qt70:
        // Byte 2 flags repetition. A macro at position 2 played 3 times gives {6, 2, 1, 3}.
        return EntryBytes { 6, position, Byte(macro.playTimes > 1 ? 1 : 0), playTimes };
    case DeviceFamily::Qt60:
        return std::nullopt; // written into a device macro slot with its own command
    case DeviceFamily::Qt80:
        // The QT80 entry carries no play count.
        return EntryBytes { 0x71, position, 0 };
    case DeviceFamily::H70:
        return EntryBytes { 2, position, 1, playTimes };
    }
    return std::nullopt;
}

std::optional<EntryBytes> EncodeMouse(DeviceFamily family, const MouseFunction& function)
{
    // Families differ in their codes; Forward is 0x08 on the QT70 but 0x10 on the QT80.
    const uint8_t button = MouseButtonCode(function, family);
    switch (family) {
    case DeviceFamily::Qt70:
        return EntryBytes { 1, 1, button, 0 };
    case DeviceFamily::Qt60:
        return EntryBytes { 1, button, 0 };
    case DeviceFamily::Qt80:
        return EntryBytes { 0x10, button, 0 };
    case DeviceFamily::H70:
        return EntryBytes { 3, button, std::nullopt, std::nullopt };
    }
    return std::nullopt;
}

// macro_value holds the main key's usage (0 when only a modifier was captured) and
// macro_value2 the modifier's usage (or 0).
std::optional<EntryBytes> EncodeKeyCommand(DeviceFamily family, int mainKey, int modifier)
{
    // Ordinary usages pass through unchanged and modifiers become their bit. Ctrl+A gives
    // modifierBits 0x01 and mainKeyBits 0x04, so the QT70 entry is {2, 0x01, 0x04, 0}.
    const uint8_t modifierBits = Byte(ModifierBitFromUsage(modifier));
    const uint8_t mainKeyBits = Byte(ModifierBitFromUsage(mainKey));
    switch (family) {
    case DeviceFamily::Qt70:
        return EntryBytes { 2, modifierBits, mainKeyBits, 0 };
    case DeviceFamily::Qt60:
        // A lone modifier goes to the QT60 as its usage in the key position.
        if (mainKey == 0 && IsModifierUsage(modifier))
            return EntryBytes { 2, 0, Byte(modifier) };
        return EntryBytes { 2, modifierBits, mainKeyBits };
    case DeviceFamily::Qt80:
        return EntryBytes { 0x20, modifierBits, mainKeyBits };
    case DeviceFamily::H70:
        // The H70's special key carries its argument in the modifier byte.
        if (mainKey == kH70SpecialKey)
            return EntryBytes { 0, Byte(modifier), 0, kH70SpecialKey };
        // A lone modifier goes as its bit plus its virtual key: left Shift, usage 0xE1, gives {0,
        // 0x02, 0, 16}.
        if (modifier == 0 && IsModifierUsage(mainKey))
            return EntryBytes { 0, mainKeyBits, 0, Byte(VirtualKeyFromUsage(mainKey)) };
        // A usage without a virtual key gives 0 in byte 3.
        return EntryBytes { 0, modifierBits, 0, Byte(VirtualKeyFromUsage(mainKey)) };
    }
    return std::nullopt;
}

std::optional<EntryBytes> Encode(DeviceFamily family, const KeyAssignmentRecord& assignment, const MacroCatalog& macros)
{
    switch (assignment.macroType) {
    case MacroType::kSystemCommand:
        if (const SystemCommand* command = FindSystemCommand(assignment.macroValue))
            return EncodeSystemCommand(family, *command);
        return std::nullopt;
    case MacroType::kMultimedia:
        if (const MultimediaCommand* command = FindMultimediaCommand(assignment.macroValue))
            return EncodeMultimedia(family, *command);
        return std::nullopt;
    case MacroType::kMacro:
        if (const auto macro = macros.Find(assignment.macroValue))
            return EncodeMacro(family, *macro);
        return std::nullopt;
    case MacroType::kMouse:
        if (const MouseFunction* function = FindMouseFunction(assignment.macroValue))
            return EncodeMouse(family, *function);
        return std::nullopt;
    case MacroType::kKeyCommand:
        return EncodeKeyCommand(family, assignment.macroValue, assignment.macroValue2);
    // "Default" (0) and unknown categories land here, so the key keeps its default.
    default:
        return std::nullopt;
    }
}

} // namespace

size_t KeyEntrySize(DeviceFamily family)
{
    return family == DeviceFamily::Qt70 || family == DeviceFamily::H70 ? 4 : 3;
}

bool EncodeKeyAction(DeviceFamily family, const KeyAssignmentRecord& assignment, const MacroCatalog& macros,
    std::span<uint8_t> entry)
{
    const std::optional<EntryBytes> encoded = Encode(family, assignment, macros);
    if (!encoded)
        return false;
    // Copies at most the smaller of the buffer size and the family's entry size; unnamed bytes
    // keep what the buffer held.
    for (size_t i = 0; i < entry.size() && i < KeyEntrySize(family); ++i)
        if (encoded->bytes[i])
            entry[i] = *encoded->bytes[i];
    return true;
}
