/*
 * Checks the codec between the caller's 32-bit key actions and the firmware's 4-byte matrix
 * entries, along with the key table beneath it and the 4-byte macro events, each with table-driven
 * cases. The low byte of an action selects its kind. Encoding maps kinds 1, 2, 3 and 6 to entry
 * kinds 2, 3, 1 and 6, and kind 0 to entry kind 0, or to 13 for virtual keys 0xFA and 0xFB. For
 * several entries it cannot decode, decoding hands back the previous action it was given.
 */
#include "hidbridge/KeyActionCodec.h"

#include "hidbridge/KeyTable.h"

#include <gtest/gtest.h>

using namespace HidBridgeKeys;

// A lookup stops at the first matching row, so a usage shared by several rows reads back as the
// earliest row's virtual key.
TEST(KeyTable, FirstRowWinsInBothDirections)
{
    EXPECT_EQ(UsageFromVirtualKey(0x41), 0x04); // A
    EXPECT_EQ(VirtualKeyFromUsage(0x04), 0x41);
    EXPECT_EQ(UsageFromVirtualKey(0xFD), 0x58); // keypad Enter
    EXPECT_EQ(UsageFromVirtualKey(0xFA), 0x20); // the last row
    EXPECT_EQ(VirtualKeyFromUsage(0x20), 0x33) << "usage 0x20 reads back as the digit 3";
    EXPECT_EQ(VirtualKeyFromUsage(0x64), 0xE2);
    EXPECT_EQ(UsageFromVirtualKey(0x07), std::nullopt);
    EXPECT_EQ(VirtualKeyFromUsage(0x99), std::nullopt);
}

TEST(KeyActionCodec, CallerActionsBecomeMatrixEntries)
{
    struct Case {
        uint32_t action;
        MatrixEntry entry;
        // Encoding takes the action by reference, and for a key whose virtual key has a usage it
        // replaces the top byte with that usage.
        uint32_t actionAfter; // the caller's array after the translation
    };
    // Commands carry their number in bits 16 to 23 (0x21 = 33, 0x39 = 57). Macro action 0x03010702
    // splits into repeat 3, flag 0x01 and macro 7, giving {3, 0x01, 0x03, 0x07}. Mouse actions
    // carry the button in byte 1. Kind 6 copies bytes 1 to 3 when the top byte is 0x07 but gives
    // an empty entry for 0x08.
    const Case cases[] = {
        { 0x41000200, { 0, 0x02, 0, 0x04 }, 0x04000200 }, // Shift+A: b3 becomes the usage
        { 0x07000000, { 0, 0, 0, 0 }, 0x00000000 }, // virtual key without usage
        { 0x00000500, { 0, 0x05, 0, 0 }, 0x00000500 }, // modifiers only
        { 0xFA000000, { 13, 0, 0, 0 }, 0xFA000000 },
        { 0xFB000000, { 13, 1, 0, 0 }, 0xFB000000 },
        { 0x00210001, { 2, 0, 0x01, 0x83 }, 0x00210001 }, // command 33
        { 0x00390001, { 2, 0, 0x02, 0x2A }, 0x00390001 }, // command 57
        { 0x002A0001, { 0, 0, 0, 0 }, 0x002A0001 }, // command 42 does not exist
        { 0x03010702, { 3, 0x01, 0x03, 0x07 }, 0x03010702 }, // macro 7, played 3 times
        { 0x00000303, { 1, 5, 1, 0 }, 0x00000303 }, // back button
        { 0x00000403, { 1, 4, 1, 0 }, 0x00000403 }, // forward button
        { 0x00000503, { 0, 0, 0, 0 }, 0x00000503 }, // there is no sixth button
        { 0x07332206, { 6, 0x22, 0x33, 0x07 }, 0x07332206 }, // passed through
        { 0x08332206, { 0, 0, 0, 0 }, 0x08332206 },
    };
    for (const Case& c : cases) {
        uint32_t action = c.action;
        EXPECT_EQ(MatrixEntryFromKeyAction(action), c.entry) << std::hex << c.action;
        EXPECT_EQ(action, c.actionAfter) << std::hex << c.action;
    }
}

TEST(KeyActionCodec, MatrixEntriesReadBackAsCallerActions)
{
    // This marker shows when decoding gives back the action it was handed instead of building one.
    constexpr uint32_t kPrevious = 0xDEADBEEF;
    struct Case {
        MatrixEntry entry;
        uint32_t action;
    };
    // {9,1,2,7} comes back as its bytes reversed, 0x07020109, yet a top byte of 6 or kind 4 yields
    // the marker. Only button numbers 4 and 5 decode, and any other reads as 0x003; an unknown
    // command reads as bare kind 1.
    const Case cases[] = {
        { { 0, 0x02, 0, 0x04 }, 0x41000200 },
        { { 0, 0x01, 0, 0x99 }, 0x00000100 }, // usage without virtual key
        { { 0, 0, 0, 0x20 }, 0x33000000 },
        { { 1, 1, 1, 0 }, 0x003 },
        { { 1, 4, 1, 0 }, 0x403 },
        { { 1, 5, 1, 0 }, 0x303 },
        { { 1, 9, 1, 0 }, 0x003 },
        { { 2, 0, 0x01, 0x83 }, 0x00210001 },
        { { 2, 0, 0x12, 0x34 }, 0x00000001 },
        { { 3, 0x01, 0x03, 0x07 }, 0x03010702 },
        { { 13, 0, 0, 0 }, 0xFA000000 },
        { { 13, 1, 0, 0 }, 0xFB000000 },
        { { 13, 2, 0, 0 }, kPrevious },
        { { 9, 1, 2, 7 }, 0x07020109 },
        { { 9, 1, 2, 6 }, kPrevious },
        { { 4, 1, 2, 7 }, kPrevious },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyActionFromMatrixEntry(c.entry, kPrevious), c.action)
            << int(c.entry[0]) << "," << int(c.entry[1]) << "," << int(c.entry[2]) << "," << int(c.entry[3]);
}

TEST(KeyActionCodec, MacroEvents)
{
    using Event = std::array<uint8_t, 4>;
    struct Case {
        int32_t code;
        bool pressed;
        int32_t delay;
        std::optional<Event> event;
    };
    // Byte 3 holds the usage. Byte 0's high nibble holds 0x80 for a release, 0x10 for the two
    // modifier keys here, and 0x20 or 0x50 for the mouse codes. Its low nibble, with bytes 1 and
    // 2, holds a 20-bit delay, so 0x12345 becomes 0x1, 0x23, 0x45, and larger delays are capped at
    // 0xFFFFF.
    const Case cases[] = {
        { 0x41, true, 50, Event { 0x00, 0x00, 50, 0x04 } },
        { 0x41, false, 0, Event { 0x80, 0x00, 0x00, 0x04 } },
        { 160, true, 0x12345, Event { 0x11, 0x23, 0x45, 0xE1 } }, // left Shift, delay over 16 bits
        { 92, false, 0, Event { 0x90, 0, 0, 0xE7 } },
        { 242, true, 0, Event { 0x20, 0, 0, 4 } }, // middle button
        { 246, true, 0, Event { 0x50, 0, 0, 0xFF } }, // wheel down
        { 0x41, true, 0x7FFFFFFF, Event { 0x0F, 0xFF, 0xFF, 0x04 } }, // capped at 0xFFFFF
        { 0x07, true, 0, std::nullopt },
        { 0x1041, true, 0, std::nullopt },
    };
    // A code with no usage, such as 0x07, or one beyond a byte, such as 0x1041, gives no event.
    for (const Case& c : cases)
        EXPECT_EQ(EncodeMacroEvent(c.code, c.pressed, c.delay), c.event) << c.code;
}
