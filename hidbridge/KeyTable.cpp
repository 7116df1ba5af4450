/*
 * Builds, at compile time, the single table of HID usage and virtual key pairs from single rows
 * and consecutive runs. Both lookups scan it linearly from the first row, so the order of the add
 * calls decides which pair wins when a value appears twice.
 */
#include "hidbridge/KeyTable.h"

#include <array>
#include <utility>

namespace HidBridgeKeys {
namespace {

struct Pair {
    uint8_t usage;
    uint8_t virtualKey;
};

constexpr auto BuildTable()
{
    // The size must match the number of rows added. An extra row fails the build, because constant
    // evaluation rejects the out-of-range write, and a missing row fails the static_assert below.
    std::array<Pair, 113> table {};
    size_t n = 0;
    auto add = [&](uint8_t usage, uint8_t virtualKey) { table[n++] = { usage, virtualKey }; };
    // Adds count rows with both values rising together: addRun(0x04, 0x41, 26) maps 0x04 to 0x41
    // through 0x1D to 0x5A.
    auto addRun = [&](uint8_t usage, uint8_t virtualKey, int count) {
        for (int i = 0; i < count; ++i)
            add(static_cast<uint8_t>(usage + i), static_cast<uint8_t>(virtualKey + i));
    };

    add(0x64, 0xE2);
    add(0x29, 0x1B); // Escape
    addRun(0x3A, 0x70, 12); // F1..F12
    addRun(0x04, 0x41, 26); // A..Z
    addRun(0x1E, 0x31, 9); // 1..9
    add(0x27, 0x30); // 0
    add(0x2B, 0x09);
    add(0x39, 0x14);
    add(0x28, 0x0D);
    add(0x2A, 0x08);
    add(0x2C, 0x20);
    for (auto [usage, vk] : { std::pair { 0x2F, 0xDB }, { 0x30, 0xDD }, { 0x31, 0xDC }, { 0x33, 0xBA }, { 0x34, 0xDE },
             { 0x36, 0xBC }, { 0x37, 0xBE }, { 0x38, 0xBF }, { 0x35, 0xC0 }, { 0x2E, 0xBB }, { 0x2D, 0xBD } })
        add(static_cast<uint8_t>(usage), static_cast<uint8_t>(vk));
    for (auto [usage, vk] : { std::pair { 0x46, 0x2C }, { 0x47, 0x91 }, { 0x48, 0x13 }, { 0x49, 0x2D }, { 0x4A, 0x24 },
             { 0x4B, 0x21 }, { 0x4C, 0x2E }, { 0x4D, 0x23 }, { 0x4E, 0x22 } })
        add(static_cast<uint8_t>(usage), static_cast<uint8_t>(vk));
    add(0x52, 0x26); // arrows
    add(0x51, 0x28);
    add(0x50, 0x25);
    add(0x4F, 0x27);
    addRun(0x59, 0x61, 9); // keypad 1..9
    for (auto [usage, vk] : { std::pair { 0x62, 0x60 }, { 0x57, 0x6B }, { 0x56, 0x6D }, { 0x55, 0x6A }, { 0x54, 0x6F },
             { 0x53, 0x90 }, { 0x58, 0xFD }, { 0x63, 0x6E } })
        add(static_cast<uint8_t>(usage), static_cast<uint8_t>(vk));
    for (auto [usage, vk] : { std::pair { 0xE0, 0xA2 }, { 0xE1, 0xA0 }, { 0xE2, 0xA4 }, { 0xE3, 0x5B }, { 0xE4, 0xA3 },
             { 0xE5, 0xA1 }, { 0xE6, 0xA5 }, { 0xE7, 0x5C } })
        add(static_cast<uint8_t>(usage), static_cast<uint8_t>(vk));
    for (auto [usage, vk] : { std::pair { 0x65, 0x5D }, { 0x85, 0xC2 }, { 0x87, 0xC1 }, { 0x89, 0xC3 }, { 0x32, 0xD8 },
             { 0x8A, 0xDA }, { 0x88, 0xD7 }, { 0x8B, 0xEB } })
        add(static_cast<uint8_t>(usage), static_cast<uint8_t>(vk));
    add(0x20, 0xFA);
    // The row count is returned alongside the table so the assertion can check it.
    return std::pair { table, n };
}

constexpr auto kBuilt = BuildTable();
static_assert(kBuilt.second == kBuilt.first.size(), "the key table has exactly 113 rows");
constexpr auto kTable = kBuilt.first;

} // namespace

// Returns the usage of the first row holding this virtual key, so 0x41 gives 0x04; a key the table
// lacks gives nothing.
std::optional<uint8_t> UsageFromVirtualKey(uint8_t virtualKey)
{
    for (const Pair& pair : kTable)
        if (pair.virtualKey == virtualKey)
            return pair.usage;
    return std::nullopt;
}

// Returns the virtual key of the first row holding this usage, or nothing when no row holds it.
std::optional<uint8_t> VirtualKeyFromUsage(uint8_t usage)
{
    for (const Pair& pair : kTable)
        if (pair.usage == usage)
            return pair.virtualKey;
    return std::nullopt;
}

} // namespace HidBridgeKeys
