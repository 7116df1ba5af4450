/*
 * Checks how X key events translate into Windows-style virtual keys. Each table row feeds a keysym
 * and keycode to TranslateKey and compares four results: the sided virtual key, the virtual key
 * used in messages, the scan code and the extended flag. A second test runs the reverse lookup,
 * from a scan code and extended flag back to a keycode.
 */
#include "platform/ui/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace Platform::Ui;

namespace {

// sidedVk tells left from right for shift, control and alt, while messageVk folds them into the
// generic key, as the shift rows show; scanCode together with extended identifies the physical
// key.
struct KeyCase {
    const char* what;
    uint32_t keysym;
    uint32_t keycode; // X keycode (evdev + 8); 0 = unknown
    UINT sidedVk;
    UINT messageVk;
    UINT scanCode;
    bool extended;
};

// The virtual key follows the key's position rather than its character: e-acute on keycode 11
// gives '2', and the Cyrillic letter on keycode 38 gives 'A'. Home and keypad Home share scan code
// 0x47 and differ only by extended. Rows with keycode 0 check the lookup from the keysym alone,
// which still gives the extended flag for keypad Enter and right control. An unknown keysym with
// no keycode yields all zeros.
const KeyCase kKeyCases[] = {
    { "letter", 0x61, 38, 'A', 'A', 0x1E, false },
    { "capital letter", 0x41, 38, 'A', 'A', 0x1E, false },
    { "digit", 0x31, 10, '1', '1', 0x02, false },
    { "French e-acute on the 2 key", 0xe9, 11, '2', '2', 0x03, false },
    { "Cyrillic letter on the A key", 0x6c6, 38, 'A', 'A', 0x1E, false },
    { "punctuation by position", 0x3b, 47, VK_OEM_1, VK_OEM_1, 0x27, false },
    { "ISO 102nd key", 0x3c, 94, VK_OEM_102, VK_OEM_102, 0x56, false },
    { "left shift", 0xffe1, 50, VK_LSHIFT, VK_SHIFT, 0x2A, false },
    { "right shift", 0xffe2, 62, VK_RSHIFT, VK_SHIFT, 0x36, false },
    { "left control", 0xffe3, 37, VK_LCONTROL, VK_CONTROL, 0x1D, false },
    { "right control", 0xffe4, 105, VK_RCONTROL, VK_CONTROL, 0x1D, true },
    { "left alt", 0xffe9, 64, VK_LMENU, VK_MENU, 0x38, false },
    { "AltGr", 0xfe03, 108, VK_RMENU, VK_MENU, 0x38, true },
    { "left Windows key", 0xffeb, 133, VK_LWIN, VK_LWIN, 0x5B, true },
    { "menu key", 0xff67, 135, VK_APPS, VK_APPS, 0x5D, true },
    { "Home", 0xff50, 110, VK_HOME, VK_HOME, 0x47, true },
    { "keypad Home (Num Lock off)", 0xff95, 79, VK_HOME, VK_HOME, 0x47, false },
    { "keypad 7 (Num Lock on)", 0xffb7, 79, VK_NUMPAD0 + 7, VK_NUMPAD0 + 7, 0x47, false },
    { "keypad 5 (Num Lock off)", 0xff9d, 84, VK_CLEAR, VK_CLEAR, 0x4C, false },
    { "keypad Delete (Num Lock off)", 0xff9f, 91, VK_DELETE, VK_DELETE, 0x53, false },
    { "keypad decimal", 0xffae, 91, VK_DECIMAL, VK_DECIMAL, 0x53, false },
    { "Delete", 0xffff, 119, VK_DELETE, VK_DELETE, 0x53, true },
    { "Return", 0xff0d, 36, VK_RETURN, VK_RETURN, 0x1C, false },
    { "keypad Enter", 0xff8d, 104, VK_RETURN, VK_RETURN, 0x1C, true },
    { "keypad divide", 0xffaf, 106, VK_DIVIDE, VK_DIVIDE, 0x35, true },
    { "Num Lock", 0xff7f, 77, VK_NUMLOCK, VK_NUMLOCK, 0x45, true },
    { "Pause", 0xff13, 127, VK_PAUSE, VK_PAUSE, 0x45, false },
    { "Shift+Tab", 0xfe20, 23, VK_TAB, VK_TAB, 0x0F, false },
    { "F1", 0xffbe, 67, VK_F1, VK_F1, 0x3B, false },
    { "F12", 0xffc9, 96, VK_F12, VK_F12, 0x58, false },
    { "F13", 0xffca, 191, VK_F12 + 1, VK_F12 + 1, 0x64, false },
    { "volume mute", 0x1008ff12, 121, VK_VOLUME_MUTE, VK_VOLUME_MUTE, 0x20, true },
    { "play/pause", 0x1008ff14, 172, VK_MEDIA_PLAY_PAUSE, VK_MEDIA_PLAY_PAUSE, 0x22, true },
    { "letter without keycode", 0x61, 0, 'A', 'A', 0x1E, false },
    { "keypad Enter without keycode", 0xff8d, 0, VK_RETURN, VK_RETURN, 0x1C, true },
    { "right control without keycode", 0xffe4, 0, VK_RCONTROL, VK_CONTROL, 0x1D, true },
    { "unknown keysym and key", 0x12345, 0, 0, 0, 0, false },
};

} // namespace

TEST(VirtualKeys, TranslatesKeysymsAndKeycodes)
{
    for (const KeyCase& c : kKeyCases) {
        const KeyTranslation key = TranslateKey(c.keysym, c.keycode);
        EXPECT_EQ(key.sidedVk, c.sidedVk) << c.what;
        EXPECT_EQ(key.messageVk, c.messageVk) << c.what;
        EXPECT_EQ(key.scanCode, c.scanCode) << c.what;
        EXPECT_EQ(key.extended, c.extended) << c.what;
    }
}

TEST(VirtualKeys, KeycodeForScanCodeTellsExtendedKeysApart)
{
    // Scan code 0x1C is Return (36) without the extended flag and keypad Enter (104) with it, as
    // in the table; 0x47 likewise gives keypad Home (79) or Home (110); 0x7F matches no key and
    // gives 0.
    EXPECT_EQ(KeycodeForScanCode(0x1C, false), 36u);
    EXPECT_EQ(KeycodeForScanCode(0x1C, true), 104u);
    EXPECT_EQ(KeycodeForScanCode(0x47, false), 79u);
    EXPECT_EQ(KeycodeForScanCode(0x47, true), 110u);
    EXPECT_EQ(KeycodeForScanCode(0x7F, false), 0u);
}
