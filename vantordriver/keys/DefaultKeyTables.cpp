/*
 * Provides the built-in key actions. The first is a fixed QT80 table of 3-byte entries, built at
 * compile time and read slot by slot. The second is an H70 table of 4-byte entries, built at run
 * time from a key code to slot map. QT80 entries hold a kind byte followed by two value bytes. A
 * plain key keeps its usage in the third byte, and the modifiers set below keep a bit in the
 * second byte.
 */
#include "vantordriver/keys/DefaultKeyTables.h"

#include "vantordriver/keys/KeyCodes.h"

namespace {

using Entry = std::array<uint8_t, 3>;

constexpr uint8_t kPlainKey = 0x20;
constexpr uint8_t kConsumer = 0x30;
// The keyboard's own functions (the Fn key is value 1); the program only carries them.
constexpr uint8_t kKeyboardFunction = 0xA0;

constexpr Entry Key(uint8_t usage) { return { kPlainKey, 0, usage }; }

// Slots 0 to 105 in order; the rest is irregular and filled below.
constexpr uint8_t kPlainUsages[] = {
    0x29, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x4C, 0x00, 0x35, // 0-15
    0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x2A, 0x49, 0x2B, 0x14, // 16-31
    0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13, 0x2F, 0x30, 0x31, 0x4D, 0x39, 0x04, 0x16, // 32-47
    0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x32, 0x28, 0x4B, 0x00, 0x64, 0x1D, 0x1B, // 48-63
    0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38, 0x00, 0x52, 0x4E, 0x00, 0x00, 0x00, 0x00, 0x00, // 64-79
    0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x51, 0x4F, 0x53, 0x54, 0x55, 0x56, 0x5F, 0x60, // 80-95
    0x61, 0x5C, 0x5D, 0x5E, 0x57, 0x5A, 0x5B, 0x62, 0x63, 0x00, // 96-105
};

constexpr std::array<Entry, kQt80KeySlots> MakeQt80Table()
{
    // Value-initialised, so every slot not set below stays all zero, such as slots 120 to 127.
    std::array<Entry, kQt80KeySlots> table {};
    // Slots 0 to 105 come from kPlainUsages first; the irregular slots below then overwrite some
    // of them.
    for (size_t slot = 0; slot < std::size(kPlainUsages); ++slot)
        table[slot] = Key(kPlainUsages[slot]);
    table[14] = { kConsumer, 0xCD, 0x00 }; // play/pause
    table[60] = { kPlainKey, 0x02, 0x00 }; // left Shift
    table[72] = { kPlainKey, 0x20, 0x00 }; // right Shift
    table[75] = { kPlainKey, 0x01, 0x00 }; // left Ctrl
    table[76] = { kPlainKey, 0x08, 0x00 }; // left GUI
    table[77] = { kPlainKey, 0x04, 0x00 }; // left Alt
    table[84] = { kPlainKey, 0x40, 0x00 }; // right Alt
    table[85] = { kKeyboardFunction, 0x01, 0x00 };
    table[86] = { kPlainKey, 0x10, 0x00 }; // right Ctrl
    table[105] = { kPlainKey, 0x20, 0x22 };
    // Slots 106 to 117 are plain keys with a zero usage, unlike the all-zero slots, which have no
    // kind byte.
    for (size_t slot = 106; slot <= 117; ++slot)
        table[slot] = Key(0x00);
    table[118] = { kKeyboardFunction, 0x30, 0x00 };
    table[119] = { kKeyboardFunction, 0x31, 0x00 };
    table[128] = { 0x00, 0x00, 0x20 };
    table[129] = { 0x00, 0x00, 0x20 };
    return table;
}

// Evaluated at compile time, so a lookup is only an array read.
constexpr auto kQt80Table = MakeQt80Table();

} // namespace

std::array<uint8_t, 3> DefaultSlotAction(int slot)
{
    // A negative or too-large slot answers an all-zero entry.
    if (slot < 0 || slot >= kQt80KeySlots)
        return {};
    return kQt80Table[static_cast<size_t>(slot)];
}

std::array<uint8_t, kH70KeySlots * 4> BuildH70DefaultKeyTable(const std::map<int, int>& keySlots)
{
    std::array<uint8_t, kH70KeySlots * 4> table {};
    std::array<bool, kH70KeySlots> taken {};
    // The map runs in ascending key code, so when two codes name the same slot the lower code wins
    // and the other is skipped.
    for (const auto& [keyCode, slot] : keySlots) {
        if (slot < 0 || slot >= kH70KeySlots || taken[static_cast<size_t>(slot)])
            continue;
        taken[static_cast<size_t>(slot)] = true;
        // Slot n fills bytes 4n to 4n+3; for example, slot 5 fills bytes 20 to 23.
        uint8_t* entry = &table[4 * static_cast<size_t>(slot)];
        // A modifier goes into byte 1 as its bit, and any other key goes into byte 3 as its
        // virtual key. Bytes 0 and 2 stay zero.
        if (IsModifierUsage(keyCode))
            entry[1] = static_cast<uint8_t>(ModifierBitFromUsage(keyCode));
        else
            entry[3] = static_cast<uint8_t>(VirtualKeyFromUsage(keyCode));
    }
    return table;
}
