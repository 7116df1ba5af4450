/*
 * Translates between the caller's 32-bit key actions and the keyboard's 4-byte matrix entries, and
 * encodes single macro events. MatrixEntryFromKeyAction dispatches on the action's lowest byte and
 * KeyActionFromMatrixEntry on the entry's kind byte; for every rule they share, one undoes the
 * other. Both use the key table to swap virtual keys and HID usages, and both use the same command
 * and mouse-button tables, so a change to either table affects both directions.
 */
#include "hidbridge/KeyActionCodec.h"

#include "hidbridge/KeyTable.h"

#include <algorithm>

namespace HidBridgeKeys {
namespace {

// Values of the action's lowest byte (b0).
enum ActionType : uint8_t { PlainKey = 0, Command = 1, Macro = 2, MouseButton = 3 };
// Values of the entry's first byte (d0); kinds 5..9 are handled only as pass-through.
enum EntryKind : uint8_t { KeyboardKey = 0, MouseEntry = 1, Consumer = 2, MacroEntry = 3, SpecialKey = 13 };

constexpr uint8_t kSpecialKeyLow = 0xFA;
constexpr uint8_t kSpecialKeyHigh = 0xFB;
// Byte 3 of a pass-through action or entry, which is copied unchanged in both directions.
constexpr uint8_t kPassThroughMarker = 7;

struct CommandUsage {
    uint8_t command;
    uint16_t usage;
};

// Media and application commands and their consumer-page usages.
constexpr CommandUsage kCommands[] = {
    { 33, 0x0183 }, { 34, 0x00CD }, { 35, 0x00B7 }, { 36, 0x00B6 }, { 37, 0x00B5 }, { 38, 0x00E9 },
    { 39, 0x00EA }, { 40, 0x00E2 }, { 48, 0x018A }, { 49, 0x0192 }, { 50, 0x0194 }, { 51, 0x0221 },
    { 52, 0x0223 }, { 53, 0x0224 }, { 54, 0x0225 }, { 55, 0x0226 }, { 56, 0x0227 }, { 57, 0x022A },
};

// The caller numbers mouse buttons left, right, middle, back, forward; the keyboard
// numbers back and forward the other way round.
constexpr uint8_t kDeviceButtonFromIndex[] = { 1, 2, 3, 5, 4 };

// Index 0 is the lowest byte: Byte(0x11223344, 1) is 0x33.
uint8_t Byte(uint32_t value, int index) { return static_cast<uint8_t>(value >> (8 * index)); }

// Inverse of Byte: Pack(1, 0, 34, 0) is 0x00220001.
uint32_t Pack(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3)
{
    return uint32_t { b0 } | uint32_t { b1 } << 8 | uint32_t { b2 } << 16 | uint32_t { b3 } << 24;
}

bool IsPassThroughKind(uint8_t kind) { return kind >= 5 && kind <= 9; }

} // namespace

MatrixEntry MatrixEntryFromKeyAction(uint32_t& action)
{
    const uint8_t b0 = Byte(action, 0), b1 = Byte(action, 1), b2 = Byte(action, 2), b3 = Byte(action, 3);
    switch (b0) {
    // b2 holds the command number and the entry holds its usage high byte first, so command 33
    // becomes {2, 0, 0x01, 0x83}; an unknown command yields an all-zero entry.
    case Command:
        for (const CommandUsage& c : kCommands)
            if (c.command == b2)
                return { Consumer, 0, static_cast<uint8_t>(c.usage >> 8), static_cast<uint8_t>(c.usage) };
        return {};
    case PlainKey:
        // These checks come before the key-table lookup, because 0xFA is also a virtual key in
        // that table.
        if (b3 == kSpecialKeyLow)
            return { SpecialKey, 0, 0, 0 };
        if (b3 == kSpecialKeyHigh)
            return { SpecialKey, 1, 0, 0 };
        if (b3 != 0) {
            // A virtual key the table lacks becomes usage 0, and the caller's action then holds 0
            // in b3 as well.
            const uint8_t usage = UsageFromVirtualKey(b3).value_or(0);
            action = Pack(b0, b1, b2, usage);
            return { b0, b1, b2, usage };
        }
        return { b0, b1, b2, b3 };
    case Macro:
        // The bytes are rotated, and KeyActionFromMatrixEntry rotates them back: b1 goes to d3, b2
        // to d1 and b3 to d2.
        return { MacroEntry, b2, b3, b1 };
    case MouseButton:
        // b1 is the caller's button index 0..4, so index 3 is sent as device button 5; any larger
        // index gives an all-zero entry.
        if (b1 < std::size(kDeviceButtonFromIndex))
            return { MouseEntry, kDeviceButtonFromIndex[b1], 1, 0 };
        return {};
    default:
        // Any other b0 whose b3 is the marker is copied as it is; everything else becomes an
        // all-zero entry.
        if (b3 == kPassThroughMarker)
            return { b0, b1, b2, b3 };
        return {};
    }
}

uint32_t KeyActionFromMatrixEntry(const MatrixEntry& entry, uint32_t previous)
{
    const auto [d0, d1, d2, d3] = entry;
    switch (d0) {
    case KeyboardKey:
        // The usage in d3 becomes the virtual key in byte 3 and d1 stays in byte 1, while d2 is
        // dropped: usage 0x04 with d1 = 0 gives 0x41000000. An unknown usage keeps only d1.
        if (const auto virtualKey = VirtualKeyFromUsage(d3))
            return uint32_t { *virtualKey } << 24 | uint32_t { d1 } << 8;
        return uint32_t { d1 } << 8;
    case MouseEntry: {
        const auto found = std::find(std::begin(kDeviceButtonFromIndex), std::end(kDeviceButtonFromIndex), d1);
        // Device button 5 gives index 3; a button not in the table reads back as index 0.
        const auto index = found == std::end(kDeviceButtonFromIndex) ? 0 : found - std::begin(kDeviceButtonFromIndex);
        return Pack(MouseButton, static_cast<uint8_t>(index), 0, 0);
    }
    case Consumer: {
        // The usage is rebuilt high byte first; a usage missing from kCommands gives a bare
        // Command with command number 0.
        const uint16_t usage = static_cast<uint16_t>(d2 << 8 | d3);
        for (const CommandUsage& c : kCommands)
            if (c.usage == usage)
                return Pack(Command, 0, c.command, 0);
        return Command;
    }
    case MacroEntry:
        return Pack(Macro, d3, d1, d2);
    case SpecialKey:
        // Only d1 values 0 and 1 have a virtual key; any other value keeps the caller's previous
        // action.
        if (d1 <= 1)
            return uint32_t { d1 == 0 ? kSpecialKeyLow : kSpecialKeyHigh } << 24;
        return previous;
    default:
        if (IsPassThroughKind(d0) && d3 == kPassThroughMarker)
            return Pack(d0, d1, d2, d3);
        return previous;
    }
}

std::optional<std::array<uint8_t, 4>> EncodeMacroEvent(int32_t keyCode, bool pressed, int32_t delayMs)
{
    enum Kind : uint8_t { Key = 0, Modifier = 1, Button = 2, Wheel = 5 };
    struct Mapping {
        int32_t code;
        Kind kind;
        uint8_t value;
    };
    // Searched before the key table, so these codes get their own kinds even where the key table
    // also lists them.
    static constexpr Mapping kSpecial[] = {
        { 16, Modifier, 0xE1 }, { 160, Modifier, 0xE1 }, { 17, Modifier, 0xE0 }, { 162, Modifier, 0xE0 },
        { 18, Modifier, 0xE2 }, { 164, Modifier, 0xE2 }, { 91, Modifier, 0xE3 }, { 92, Modifier, 0xE7 },
        { 161, Modifier, 0xE5 }, { 163, Modifier, 0xE4 }, { 165, Modifier, 0xE6 }, { 240, Button, 1 },
        { 241, Button, 2 }, { 242, Button, 4 }, { 243, Button, 8 }, { 244, Button, 16 }, { 245, Wheel, 1 },
        { 246, Wheel, 0xFF },
    };

    Kind kind = Key;
    uint8_t value = 0;
    const auto special = std::find_if(std::begin(kSpecial), std::end(kSpecial),
        [&](const Mapping& m) { return m.code == keyCode; });
    if (special != std::end(kSpecial)) {
        kind = special->kind;
        value = special->value;
    } else {
        // Codes outside 0..255 are rejected before narrowing, so 0x141 cannot alias the key 0x41.
        const auto usage = keyCode >= 0 && keyCode <= 0xFF ? UsageFromVirtualKey(static_cast<uint8_t>(keyCode))
                                                           : std::nullopt;
        if (!usage)
            return std::nullopt;
        value = *usage;
    }

    // The delay is limited to 20 bits (0..1048575 ms), and a negative delay becomes 0.
    const uint32_t delay = static_cast<uint32_t>(std::clamp<int64_t>(delayMs, 0, 0xFFFFF));
    // Kind sits in bits 4..6, delay bits 16..19 in the low nibble, and bit 7 marks a release. A
    // pressed Modifier with delay 0x12345 gives 0x11, or 0x91 when released.
    const uint8_t e0 = static_cast<uint8_t>(kind << 4 | (delay >> 16 & 0x0F) | (pressed ? 0 : 0x80));
    // The remaining 16 delay bits follow, high byte first, then the usage or button value: 0x12345
    // gives 0x23 and then 0x45.
    return std::array<uint8_t, 4> { e0, static_cast<uint8_t>(delay >> 8), static_cast<uint8_t>(delay), value };
}

} // namespace HidBridgeKeys
