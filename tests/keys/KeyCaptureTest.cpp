// The key-capture box's rules: which key becomes the modifier and which the main key,
// what the box shows and what is stored.
#include "vantordriver/keys/KeyCapture.h"
#include "vantordriver/keys/KeyMessageDecoding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One capture run: the keys fed in order, then the text shown and the usage, modifier usage and
// text that end up stored.
struct CaptureCase {
    const char* what;
    std::vector<int> keys; // virtual keys in the order pressed
    const char* shown;
    int usage;
    int modifierUsage;
    const char* stored;
};

TEST(KeyCapture, TheLaterKeyOfEachKindWinsAndTheCombinationIsStoredWithItsUsages)
{
    // A later key of the same kind replaces the earlier one: A then B keeps only B, and Ctrl then
    // Shift keeps only Shift. A key with no usage, such as 0xE7, changes nothing.
    const CaptureCase cases[] = {
        { "Ctrl then A", { 17, 'A' }, "Ctrl + A", 0x04, 0xE0, "Ctrl+A" },
        { "A then B", { 'A', 'B' }, "B", 0x05, 0, "B" },
        { "Ctrl then Shift", { 17, 16 }, "Shift", 0, 0xE1, "Shift" },
        { "right Shift alone", { 161 }, "RShift", 0, 0xE5, "RShift" },
        { "right Alt and Num 7", { 165, 103 }, "RAlt + Num 7", 0x5F, 0xE6, "RAlt+Num 7" },
        { "left Windows and F13", { 91, 124 }, "Windows + F13", 0x68, 0xE3, "Windows+F13" },
        { "Ctrl and keypad Enter", { 162, 108 }, "Ctrl + Num Enter", 0x58, 0xE0, "Ctrl+Num Enter" },
        { "nothing", {}, "", 0, 0, "" },
        { "a key without a usage changes nothing", { 'A', 0xE7 }, "A", 0x04, 0, "A" },
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh capture, since keys taken earlier would carry over.
        KeyCapture capture;
        for (int key : c.keys)
            capture.Take(key);
        EXPECT_EQ(capture.Shown(), c.shown);
        const KeyAssignmentRecord stored = capture.Assignment();
        // Type 604 is stored every time, even when nothing was taken.
        EXPECT_EQ(stored.macroType, 604);
        EXPECT_EQ(stored.macroValue, c.usage);
        EXPECT_EQ(stored.macroValue2, c.modifierUsage);
        EXPECT_EQ(stored.macroDesc, c.stored);
    }
}

TEST(KeyCapture, KeysNoKeyboardCanTakeAreRefusedAndClearForgetsBothKeys)
{
    KeyCapture capture;
    for (int unusable : { 0, 0xE7, 0xFF, 250 })
        EXPECT_EQ(capture.Take(unusable), KeyCapture::Taken::Refused) << unusable;
    EXPECT_EQ(capture.Take(17), KeyCapture::Taken::Modifier);
    EXPECT_EQ(capture.Take('B'), KeyCapture::Taken::MainKey);
    // Clear drops both the modifier and the main key.
    capture.Clear();
    EXPECT_EQ(capture.Shown(), "");
    EXPECT_EQ(capture.Assignment().macroValue, 0);
    EXPECT_EQ(capture.Assignment().macroValue2, 0);
}

TEST(KeyCapture, KeyMessagesGiveSidedModifiersKeypadKeysAndNumEnter)
{
    struct Case {
        int messageKey;
        uint32_t scan;
        bool extended;
        int key;
    };
    const Case cases[] = {
        { 16, 0x2A, false, 160 }, { 16, 0x36, false, 161 }, // Shift
        { 17, 0x1D, false, 162 }, { 17, 0x1D, true, 163 }, // Ctrl
        { 18, 0x38, false, 164 }, { 18, 0x38, true, 165 }, // Alt
        { 13, 28, false, 13 }, { 13, 28, true, 108 }, // Enter, keypad Enter
        { 36, 71, false, 103 }, { 36, 71, true, 36 }, // keypad 7 without Num Lock, Home
        { 45, 82, false, 96 }, { 46, 83, false, 110 }, // keypad 0 and decimal point
        { 103, 71, false, 103 }, { 'A', 30, false, 'A' },
    };
    // The second argument is laid out as a key message's data, with the scan code from bit 16 and
    // the extended flag in bit 24. Generic Shift, Ctrl and Alt become their sided keys. Enter with
    // the flag becomes keypad Enter (108), and Home without it becomes keypad 7 (103).
    for (const Case& c : cases)
        EXPECT_EQ(KeyFromKeyMessage(c.messageKey, c.scan << 16 | (c.extended ? 1u << 24 : 0)), c.key)
            << c.messageKey << " scan " << c.scan << (c.extended ? " extended" : "");
}

} // namespace
