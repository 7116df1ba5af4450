/*
 * Checks the tables that translate between keyboard usages, virtual keys, the QT60's own key
 * numbers and key names, plus the texts and codes of the action lists. Each conversion is tried on
 * chosen values, out-of-range ones included. ConversionsAgreeOnOrdinaryKeys runs usage to virtual
 * key and back over the ordinary key range. The action-list test sets the UI language before
 * reading texts, since GetText depends on it.
 */
#include "vantordriver/keys/KeyActions.h"
#include "vantordriver/keys/KeyCodes.h"
#include "vantordriver/keys/KeyNames.h"
#include "vantordriver/shell/Texts.h"

#include "tests/layout/KeyTableFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct CodeCase {
    int from;
    int to;
};

} // namespace

// Usages 0xE0 to 0xE7 each become one bit, 1 shifted left by the usage minus 0xE0, so 0xE3 gives
// 0x08. Any other value is returned unchanged.
TEST(KeyCodes, ModifierBitsAndPassThrough)
{
    const CodeCase cases[] = {
        { 0xE0, 0x01 }, { 0xE1, 0x02 }, { 0xE2, 0x04 }, { 0xE3, 0x08 }, { 0xE4, 0x10 }, { 0xE5, 0x20 },
        { 0xE6, 0x40 }, { 0xE7, 0x80 },
        // Everything else passes through, so a key command without modifier is (0, usage).
        { 0x2C, 0x2C }, { 0x00, 0x00 }, { 0xDF, 0xDF }, { 0xE8, 0xE8 }, { 0x1FF, 0x1FF },
    };
    for (const auto& [usage, bit] : cases)
        EXPECT_EQ(ModifierBitFromUsage(usage), bit) << std::hex << usage;
}

TEST(KeyCodes, VirtualKeysOfUsages)
{
    // Left and right modifiers share one virtual key, e.g. 0xE0 and 0xE4 both give 17. The
    // exception is 0xE7, which gives 0.
    const CodeCase cases[] = {
        { 0x04, 'A' }, { 0x1D, 'Z' }, { 0x1E, '1' }, { 0x26, '9' }, { 0x27, '0' }, { 0x28, 13 }, { 0x2C, 32 },
        { 0x2D, 189 }, { 0x38, 191 }, { 0x39, 20 }, { 0x3A, 112 }, { 0x45, 123 }, { 0x46, 44 }, { 0x52, 38 },
        { 0x53, 144 }, { 0x57, 107 }, { 0x58, 253 }, { 0x59, 97 }, { 0x61, 105 }, { 0x62, 96 }, { 0x63, 110 },
        { 0x65, 93 }, { 0xD1, 175 }, { 0xD4, 183 }, { 0xE0, 17 }, { 0xE4, 17 }, { 0xE1, 16 }, { 0xE5, 16 },
        { 0xE2, 18 }, { 0xE6, 18 }, { 0xE3, 91 }, { 0xFA, 250 },
        // Keys without a virtual key of their own encode as empty keys.
        { 0x32, 0 }, { 0x64, 0 }, { 0xE7, 0 }, { 0x68, 0 }, { 0x73, 0 }, { 0xAF, 0 }, { 0x00, 0 }, { -1, 0 },
        { 0x100, 0 },
    };
    for (const auto& [usage, virtualKey] : cases)
        EXPECT_EQ(VirtualKeyFromUsage(usage), virtualKey) << std::hex << usage;
}

TEST(KeyCodes, UsagesOfVirtualKeys)
{
    // Generic modifier keys 16 and 17 have no usage; only the sided ones do. 136 and 139 pass
    // through as their own values.
    const CodeCase cases[] = {
        { 'A', 0x04 }, { 'Z', 0x1D }, { '1', 0x1E }, { '0', 0x27 }, { 124, 0x68 }, { 135, 0x73 }, { 108, 0x58 },
        { 226, 0x64 }, { 92, 0xE7 }, { 162, 0xE0 }, { 165, 0xE6 }, { 254, 0xAF }, { 136, 136 }, { 139, 139 },
        // Codes of our own for keys Windows has no virtual key for.
        { 666, 0x32 }, { 301, 0xEC }, { 302, 0xEB },
        { 0, 0 }, { 16, 0 }, { 17, 0 }, { 140, 0 }, { 253, 0 }, { 255, 0 }, { 667, 0 }, { -5, 0 },
    };
    for (const auto& [virtualKey, usage] : cases)
        EXPECT_EQ(UsageFromVirtualKey(virtualKey), usage) << virtualKey;
}

TEST(KeyCodes, ConversionsAgreeOnOrdinaryKeys)
{
    // Keypad Enter is the one ordinary key the two directions name differently.
    for (int usage = 0x04; usage <= 0x65; ++usage) {
        const int virtualKey = VirtualKeyFromUsage(usage);
        // Keys with no virtual key are skipped, and so is 0x58: it maps to 253, while it is 108
        // that maps back to 0x58.
        if (virtualKey == 0 || usage == 0x58)
            continue;
        EXPECT_EQ(UsageFromVirtualKey(virtualKey), usage) << std::hex << usage;
    }
}

TEST(KeyCodes, Qt60KeyNumbersAreTheKeyboardsAndUnique)
{
    std::set<int> seen;
    // Every usage below 0x100 must give the fixture table's number, or 0 when the table has none,
    // and no nonzero number may come up twice. -1 and 0x1AF fall outside the range and give 0.
    for (int usage = 0; usage < 0x100; ++usage) {
        const int number = DirectKeyNumberFromUsage(usage);
        const auto expected = Qt60KeyNumbers().find(usage);
        EXPECT_EQ(number, expected == Qt60KeyNumbers().end() ? 0 : expected->second) << std::hex << usage;
        if (number != 0) {
            EXPECT_TRUE(seen.insert(number).second) << "key number " << number << " given twice";
        }
    }
    EXPECT_EQ(DirectKeyNumberFromUsage(-1), 0);
    EXPECT_EQ(DirectKeyNumberFromUsage(0x1AF), 0);
}

TEST(KeyActions, EntriesCarryTheirTexts)
{
    // Texts depend on the UI language, so it is set first.
    SetUiLanguage(kLanguageEnglish);
    struct TextCase {
        int textId;
        const char* text;
    };
    // Checks both count and order: the n-th entry's text must be the n-th string.
    auto expectTexts = [](auto entries, std::initializer_list<const char*> texts) {
        ASSERT_EQ(entries.size(), texts.size());
        auto text = texts.begin();
        for (const auto& entry : entries)
            EXPECT_EQ(GetText(entry.textId), *text++);
    };
    expectTexts(SystemCommands(), { "Close Window", "Toggle Window", "Show Desktop", "Undo", "Select All", "Find", "New",
                                      "Print", "Save", "Run", "Lock PC" });
    expectTexts(MultimediaCommands(), { "Play/Pause", "Stop", "Previous", "Next", "Volume+", "Volume—", "Mute" });
    expectTexts(MouseFunctions(), { "Left Button", "Right Button", "Middle Button", "Forward", "Backward" });
    expectTexts(ActionCategories(),
        { "Default", "System Commands", "Multimedia", "Macro", "Mouse Function", "Key Commands" });
}

TEST(KeyActions, MouseCodesPerFamily)
{
    // QT80 has Forward and Backward the other way round.
    const MouseFunction* forward = FindMouseFunction(653);
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(MouseButtonCode(*forward, DeviceFamily::Qt70), 0x08);
    EXPECT_EQ(MouseButtonCode(*forward, DeviceFamily::Qt60), 0x08);
    EXPECT_EQ(MouseButtonCode(*forward, DeviceFamily::Qt80), 0x10);
    EXPECT_EQ(MouseButtonCode(*forward, DeviceFamily::H70), 4);
    // Ids just past the end of each list, and 609 just before the first system command, find
    // nothing.
    EXPECT_EQ(FindMouseFunction(655), nullptr);
    EXPECT_EQ(FindSystemCommand(609), nullptr);
    EXPECT_EQ(FindMultimediaCommand(637), nullptr);
}

TEST(KeyNames, FixedNamesLayoutNamesAndSides)
{
    struct Case {
        int virtualKey;
        const char* capture;
        const char* recorder;
    };
    const Case cases[] = {
        { 19, "Pause", "Pause" }, { 44, "Print Screen", "Print Screen" }, { 91, "Windows", "Windows" },
        { 92, "RWindows", "RWindows" }, { 93, "Application", "Application" }, { 144, "Num Lock", "Num Lock" },
        { 160, "Shift", "Shift" }, { 165, "RAlt", "RAlt" },
        // Keypad Enter has a name in the recorder only.
        { 108, "", "Num Enter" },
        { 'Q', "Q", "Q" }, { '7', "7", "7" }, { 103, "Num 7", "Num 7" }, { 33, "Page Up", "Page Up" },
        { 46, "Delete", "Delete" }, { 124, "F13", "F13" }, { 186, ";", ";" }, { 0, "", "" }, { 255, "", "" },
    };
    for (const Case& c : cases) {
        // Keypad Enter (108) has a name only for the recorder, and 0 and 255 have no name for
        // either use.
        EXPECT_EQ(KeyNameFromVirtualKey(c.virtualKey, KeyNameUse::KeyCapture), c.capture) << c.virtualKey;
        EXPECT_EQ(KeyNameFromVirtualKey(c.virtualKey, KeyNameUse::Recorder), c.recorder) << c.virtualKey;
    }
    // Generic Shift, Ctrl and Alt map to their left keys; a key that is already sided stays as it
    // is.
    EXPECT_EQ(SidedVirtualKey(16), 160);
    EXPECT_EQ(SidedVirtualKey(17), 162);
    EXPECT_EQ(SidedVirtualKey(18), 164);
    EXPECT_EQ(SidedVirtualKey(161), 161);
    EXPECT_EQ(KeyNameFromVirtualKey(SidedVirtualKey(17), KeyNameUse::KeyCapture), "Ctrl");
    // Back from names, as typed by a user.
    const std::pair<const char*, int> names[] = {
        { "a", 'A' }, { "num 7", 103 }, { "PAGE UP", 33 }, { "Ctrl", 162 }, { "RShift", 161 }, { "\\", 220 },
        { "Num Enter", 0 }, { "", 0 }, { "Hyper", 0 },
    };
    // Lookup ignores case. Num Enter is known only to the recorder, so under KeyCapture it gives
    // 0.
    for (const auto& [name, virtualKey] : names)
        EXPECT_EQ(VirtualKeyFromKeyName(name, KeyNameUse::KeyCapture), virtualKey) << name;
    EXPECT_EQ(VirtualKeyFromKeyName("Num Enter", KeyNameUse::Recorder), 108);
    // Buttons past 5 have no name.
    EXPECT_EQ(MouseButtonName(2), "mouse_middle");
    EXPECT_EQ(MouseButtonName(5), "mouse_button5");
    EXPECT_EQ(MouseButtonName(6), "");
}
