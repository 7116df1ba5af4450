// The key-capture box's rules: which key becomes the modifier and which the main key,
// what the box shows and what is stored.
#include "vantordriver/keys/KeyCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    const CaptureCase cases[] = {
        { "Ctrl then A", { 17, 'A' }, "Ctrl + A", 0x04, 0xE0, "Ctrl+A" },
        { "A then B", { 'A', 'B' }, "B", 0x05, 0, "B" },
        { "Ctrl then Shift", { 17, 16 }, "Shift", 0, 0xE1, "Shift" },
        { "right Shift alone", { 161 }, "RShift", 0, 0xE5, "RShift" },
        { "right Alt and Num 7", { 165, 103 }, "RAlt + Num 7", 0x5F, 0xE6, "RAlt+Num 7" },
        { "left Windows and F13", { 91, 124 }, "Windows + F13", 0x68, 0xE3, "Windows+F13" },
        { "nothing", {}, "", 0, 0, "" },
        { "a key without a usage changes nothing", { 'A', 0xE7 }, "A", 0x04, 0, "A" },
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeyCapture capture;
        for (int key : c.keys)
            capture.Take(key);
        EXPECT_EQ(capture.Shown(), c.shown);
        const KeyAssignmentRecord stored = capture.Assignment();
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
    capture.Clear();
    EXPECT_EQ(capture.Shown(), "");
    EXPECT_EQ(capture.Assignment().macroValue, 0);
    EXPECT_EQ(capture.Assignment().macroValue2, 0);
}

} // namespace
