#include "vantordriver/keys/KeyCodes.h"

#include <array>
#include <span>
#include <utility>

namespace {

using CodePair = std::pair<int, int>;

// Usages whose virtual key does not follow from a run of letters, digits or F-keys.
constexpr CodePair kSingleUsageKeys[] = {
    { 0x28, 13 }, { 0x29, 27 }, { 0x2A, 8 }, { 0x2B, 9 }, { 0x2C, 32 }, { 0x2D, 189 }, { 0x2E, 187 },
    { 0x2F, 219 }, { 0x30, 221 }, { 0x31, 220 }, { 0x33, 186 }, { 0x34, 222 }, { 0x35, 192 }, { 0x36, 188 },
    { 0x37, 190 }, { 0x38, 191 }, { 0x39, 20 }, { 0x46, 44 }, { 0x47, 145 }, { 0x48, 19 }, { 0x49, 45 },
    { 0x4A, 36 }, { 0x4B, 33 }, { 0x4C, 46 }, { 0x4D, 35 }, { 0x4E, 34 }, { 0x4F, 39 }, { 0x50, 37 },
    { 0x51, 40 }, { 0x52, 38 }, { 0x53, 144 }, { 0x54, 111 }, { 0x55, 106 }, { 0x56, 109 }, { 0x57, 107 },
    // Keypad Enter has no virtual key of its own; the keyboards take 253 for it.
    { 0x58, 253 }, { 0x62, 96 }, { 0x63, 110 }, { 0x65, 93 },
    // Codes of the keyboards' own that the layouts use; the H70 carries them through.
    { 0xD1, 175 }, { 0xD2, 174 }, { 0xD3, 173 }, { 0xD4, 183 },
    // Modifiers map to the side-less virtual keys, and right GUI to none.
    { 0xE0, 17 }, { 0xE1, 16 }, { 0xE2, 18 }, { 0xE3, 91 }, { 0xE4, 17 }, { 0xE5, 16 }, { 0xE6, 18 },
    { 0xFA, 250 },
};

// Virtual keys whose usage does not follow from a run. 666, 301 and 302 are codes of
// our own for keys Windows has no virtual key for (the ISO key and two special keys).
constexpr CodePair kSingleVirtualKeys[] = {
    { 13, 0x28 }, { 27, 0x29 }, { 8, 0x2A }, { 9, 0x2B }, { 32, 0x2C }, { 189, 0x2D }, { 187, 0x2E },
    { 219, 0x2F }, { 221, 0x30 }, { 220, 0x31 }, { 666, 0x32 }, { 186, 0x33 }, { 222, 0x34 }, { 192, 0x35 },
    { 188, 0x36 }, { 190, 0x37 }, { 191, 0x38 }, { 20, 0x39 }, { 44, 0x46 }, { 145, 0x47 }, { 19, 0x48 },
    { 45, 0x49 }, { 36, 0x4A }, { 33, 0x4B }, { 46, 0x4C }, { 35, 0x4D }, { 34, 0x4E }, { 39, 0x4F },
    { 37, 0x50 }, { 40, 0x51 }, { 38, 0x52 }, { 144, 0x53 }, { 111, 0x54 }, { 106, 0x55 }, { 109, 0x56 },
    // The recorder reports keypad Enter as the separator key.
    { 107, 0x57 }, { 108, 0x58 }, { 96, 0x62 }, { 110, 0x63 }, { 226, 0x64 }, { 93, 0x65 },
    { 162, 0xE0 }, { 160, 0xE1 }, { 164, 0xE2 }, { 91, 0xE3 }, { 163, 0xE4 }, { 161, 0xE5 }, { 165, 0xE6 },
    { 92, 0xE7 }, { 254, 0xAF }, { 136, 136 }, { 137, 137 }, { 138, 138 }, { 139, 139 }, { 301, 0xEC },
    { 302, 0xEB },
};

struct CodeRun {
    int firstFrom;
    int lastFrom;
    int firstTo;
};

constexpr CodeRun kUsageRuns[] = {
    { 0x04, 0x1D, 'A' }, // letters
    { 0x1E, 0x26, '1' }, // digits 1 to 9; 0 follows them in the usage table
    { 0x27, 0x27, '0' },
    { 0x3A, 0x45, 112 }, // F1 to F12
    { 0x59, 0x61, 97 }, // keypad 1 to 9
};

constexpr CodeRun kVirtualKeyRuns[] = {
    { 'A', 'Z', 0x04 },
    { '1', '9', 0x1E },
    { '0', '0', 0x27 },
    { 112, 123, 0x3A }, // F1 to F12
    { 124, 135, 0x68 }, // F13 to F24
    { 97, 105, 0x59 }, // keypad 1 to 9
};

constexpr int kLargestVirtualKey = 666;

template <size_t Size>
constexpr std::array<uint8_t, Size> MakeTable(std::span<const CodePair> singles, std::span<const CodeRun> runs = {})
{
    std::array<uint8_t, Size> table {};
    for (const CodeRun& run : runs)
        for (int from = run.firstFrom; from <= run.lastFrom; ++from)
            table[static_cast<size_t>(from)] = static_cast<uint8_t>(run.firstTo + from - run.firstFrom);
    for (const auto& [from, to] : singles)
        table[static_cast<size_t>(from)] = static_cast<uint8_t>(to);
    return table;
}

constexpr auto kVirtualKeyOfUsage = MakeTable<256>(kSingleUsageKeys, kUsageRuns);
constexpr auto kUsageOfVirtualKey = MakeTable<kLargestVirtualKey + 1>(kSingleVirtualKeys, kVirtualKeyRuns);

// The QT60 numbers its keys by their place in its matrix.
constexpr CodePair kDirectKeyNumbers[] = {
    { 0x04, 11 }, { 0x05, 12 }, { 0x06, 13 }, { 0x07, 14 }, { 0x08, 15 }, { 0x09, 16 }, { 0x0A, 17 },
    { 0x0B, 18 }, { 0x0C, 19 }, { 0x0D, 20 }, { 0x0E, 21 }, { 0x0F, 22 }, { 0x10, 23 }, { 0x11, 24 },
    { 0x12, 25 }, { 0x13, 26 }, { 0x14, 27 }, { 0x15, 28 }, { 0x16, 29 }, { 0x17, 30 }, { 0x18, 31 },
    { 0x19, 32 }, { 0x1A, 33 }, { 0x1B, 34 }, { 0x1C, 35 }, { 0x1D, 36 }, { 0x1E, 38 }, { 0x1F, 39 },
    { 0x20, 40 }, { 0x21, 41 }, { 0x22, 42 }, { 0x23, 43 }, { 0x24, 44 }, { 0x25, 45 }, { 0x26, 46 },
    { 0x27, 37 }, { 0x28, 86 }, { 0x29, 64 }, { 0x2A, 80 }, { 0x2B, 90 }, { 0x2C, 99 }, { 0x2D, 78 },
    { 0x2E, 79 }, { 0x2F, 81 }, { 0x30, 82 }, { 0x31, 83 }, { 0x33, 84 }, { 0x34, 85 }, { 0x36, 87 },
    { 0x37, 88 }, { 0x38, 89 }, { 0x39, 91 }, { 0x65, 98 }, { 0xAF, 113 }, { 0xE0, 94 }, { 0xE1, 92 },
    { 0xE2, 96 }, { 0xE3, 97 }, { 0xE4, 95 }, { 0xE5, 93 }, { 0xE6, 115 },
};

constexpr auto kDirectKeyNumberOfUsage = MakeTable<256>(kDirectKeyNumbers);

int Lookup(const auto& table, int code)
{
    if (code < 0 || static_cast<size_t>(code) >= table.size())
        return 0;
    return table[static_cast<size_t>(code)];
}

} // namespace

bool IsModifierUsage(int usage) { return usage >= 0xE0 && usage <= 0xE7; }

int ModifierBitFromUsage(int usage)
{
    if (!IsModifierUsage(usage))
        return usage;
    return 1 << (usage - 0xE0);
}

int VirtualKeyFromUsage(int usage) { return Lookup(kVirtualKeyOfUsage, usage); }

int UsageFromVirtualKey(int virtualKey) { return Lookup(kUsageOfVirtualKey, virtualKey); }

int DirectKeyNumberFromUsage(int usage) { return Lookup(kDirectKeyNumberOfUsage, usage); }
