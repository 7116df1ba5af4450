/*
 * Translates X key events (a keysym and a hardware keycode) into the virtual key, scan code and
 * extended flag that window messages carry, and maps scan codes back to X keycodes. kPhysicalKeys
 * gives each physical key's scan code and its virtual key on a US layout. kSymbolKeys and the
 * ranges in SymbolFor give the keysyms whose virtual key is the same on every layout. TranslateKey
 * takes the virtual key from the keysym when the keysym has a fixed one, and from the key's US
 * position otherwise. The scan code always comes from the physical key. Every lookup is a linear
 * scan of a constant table, so the first matching entry wins.
 */
#include "platform/ui/VirtualKeys.h"

#include <array>

namespace Platform::Ui {
namespace {

// X hardware keycodes are Linux evdev codes plus 8.
constexpr uint32_t kEvdevOffset = 8;

// One physical key position: its evdev code, the scan code window messages report for it, and
// whether that scan code carries the E0 prefix, which extended stands for.
struct PhysicalKey {
    // X keycodes are this plus kEvdevOffset: TranslateKey subtracts the offset and
    // KeycodeForScanCode adds it back.
    uint16_t evdev;
    // Stored without the E0 prefix. The main Enter and keypad Enter share 0x1C and differ only in
    // extended.
    uint8_t scanCode;
    bool extended;
    // The virtual key this position has on a US layout.
    uint8_t usVk;
};

// A PC keyboard's keys by evdev code. Num Lock is E0 45 and Pause is plain 45 in the
// form window messages carry (the real Pause sequence starts E1 1D 45).
constexpr PhysicalKey kPhysicalKeys[] = {
    { 1, 0x01, false, VK_ESCAPE }, { 2, 0x02, false, '1' }, { 3, 0x03, false, '2' },
    { 4, 0x04, false, '3' }, { 5, 0x05, false, '4' }, { 6, 0x06, false, '5' },
    { 7, 0x07, false, '6' }, { 8, 0x08, false, '7' }, { 9, 0x09, false, '8' },
    { 10, 0x0A, false, '9' }, { 11, 0x0B, false, '0' }, { 12, 0x0C, false, VK_OEM_MINUS },
    { 13, 0x0D, false, VK_OEM_PLUS }, { 14, 0x0E, false, VK_BACK }, { 15, 0x0F, false, VK_TAB },
    { 16, 0x10, false, 'Q' }, { 17, 0x11, false, 'W' }, { 18, 0x12, false, 'E' },
    { 19, 0x13, false, 'R' }, { 20, 0x14, false, 'T' }, { 21, 0x15, false, 'Y' },
    { 22, 0x16, false, 'U' }, { 23, 0x17, false, 'I' }, { 24, 0x18, false, 'O' },
    { 25, 0x19, false, 'P' }, { 26, 0x1A, false, VK_OEM_4 }, { 27, 0x1B, false, VK_OEM_6 },
    { 28, 0x1C, false, VK_RETURN }, { 29, 0x1D, false, VK_LCONTROL }, { 30, 0x1E, false, 'A' },
    { 31, 0x1F, false, 'S' }, { 32, 0x20, false, 'D' }, { 33, 0x21, false, 'F' },
    { 34, 0x22, false, 'G' }, { 35, 0x23, false, 'H' }, { 36, 0x24, false, 'J' },
    { 37, 0x25, false, 'K' }, { 38, 0x26, false, 'L' }, { 39, 0x27, false, VK_OEM_1 },
    { 40, 0x28, false, VK_OEM_7 }, { 41, 0x29, false, VK_OEM_3 }, { 42, 0x2A, false, VK_LSHIFT },
    { 43, 0x2B, false, VK_OEM_5 }, { 44, 0x2C, false, 'Z' }, { 45, 0x2D, false, 'X' },
    { 46, 0x2E, false, 'C' }, { 47, 0x2F, false, 'V' }, { 48, 0x30, false, 'B' },
    { 49, 0x31, false, 'N' }, { 50, 0x32, false, 'M' }, { 51, 0x33, false, VK_OEM_COMMA },
    { 52, 0x34, false, VK_OEM_PERIOD }, { 53, 0x35, false, VK_OEM_2 }, { 54, 0x36, false, VK_RSHIFT },
    { 55, 0x37, false, VK_MULTIPLY }, { 56, 0x38, false, VK_LMENU }, { 57, 0x39, false, VK_SPACE },
    { 58, 0x3A, false, VK_CAPITAL }, { 59, 0x3B, false, VK_F1 }, { 60, 0x3C, false, VK_F1 + 1 },
    { 61, 0x3D, false, VK_F1 + 2 }, { 62, 0x3E, false, VK_F1 + 3 }, { 63, 0x3F, false, VK_F1 + 4 },
    { 64, 0x40, false, VK_F1 + 5 }, { 65, 0x41, false, VK_F1 + 6 }, { 66, 0x42, false, VK_F1 + 7 },
    { 67, 0x43, false, VK_F1 + 8 }, { 68, 0x44, false, VK_F10 }, { 69, 0x45, true, VK_NUMLOCK },
    { 70, 0x46, false, VK_SCROLL }, { 71, 0x47, false, VK_NUMPAD0 + 7 }, { 72, 0x48, false, VK_NUMPAD0 + 8 },
    { 73, 0x49, false, VK_NUMPAD0 + 9 }, { 74, 0x4A, false, VK_SUBTRACT }, { 75, 0x4B, false, VK_NUMPAD0 + 4 },
    { 76, 0x4C, false, VK_NUMPAD0 + 5 }, { 77, 0x4D, false, VK_NUMPAD0 + 6 }, { 78, 0x4E, false, VK_ADD },
    { 79, 0x4F, false, VK_NUMPAD0 + 1 }, { 80, 0x50, false, VK_NUMPAD0 + 2 }, { 81, 0x51, false, VK_NUMPAD0 + 3 },
    { 82, 0x52, false, VK_NUMPAD0 }, { 83, 0x53, false, VK_DECIMAL }, { 86, 0x56, false, VK_OEM_102 },
    { 87, 0x57, false, VK_F1 + 10 }, { 88, 0x58, false, VK_F12 }, { 96, 0x1C, true, VK_RETURN },
    { 97, 0x1D, true, VK_RCONTROL }, { 98, 0x35, true, VK_DIVIDE }, { 99, 0x37, true, VK_SNAPSHOT },
    { 100, 0x38, true, VK_RMENU }, { 102, 0x47, true, VK_HOME }, { 103, 0x48, true, VK_UP },
    { 104, 0x49, true, VK_PRIOR }, { 105, 0x4B, true, VK_LEFT }, { 106, 0x4D, true, VK_RIGHT },
    { 107, 0x4F, true, VK_END }, { 108, 0x50, true, VK_DOWN }, { 109, 0x51, true, VK_NEXT },
    { 110, 0x52, true, VK_INSERT }, { 111, 0x53, true, VK_DELETE }, { 113, 0x20, true, VK_VOLUME_MUTE },
    { 114, 0x2E, true, VK_VOLUME_DOWN }, { 115, 0x30, true, VK_VOLUME_UP }, { 119, 0x45, false, VK_PAUSE },
    { 125, 0x5B, true, VK_LWIN }, { 126, 0x5C, true, VK_RWIN }, { 127, 0x5D, true, VK_APPS },
    { 128, 0x68, true, VK_BROWSER_STOP }, { 140, 0x21, true, VK_LAUNCH_APP2 }, { 155, 0x6C, true, VK_LAUNCH_MAIL },
    { 156, 0x66, true, VK_BROWSER_FAVORITES }, { 157, 0x6B, true, VK_LAUNCH_APP1 },
    { 158, 0x6A, true, VK_BROWSER_BACK }, { 159, 0x69, true, VK_BROWSER_FORWARD },
    { 163, 0x19, true, VK_MEDIA_NEXT_TRACK }, { 164, 0x22, true, VK_MEDIA_PLAY_PAUSE },
    { 165, 0x10, true, VK_MEDIA_PREV_TRACK }, { 166, 0x24, true, VK_MEDIA_STOP },
    { 172, 0x32, true, VK_BROWSER_HOME }, { 173, 0x67, true, VK_BROWSER_REFRESH },
    { 183, 0x64, false, VK_F12 + 1 }, { 184, 0x65, false, VK_F12 + 2 }, { 185, 0x66, false, VK_F12 + 3 },
    { 186, 0x67, false, VK_F12 + 4 }, { 187, 0x68, false, VK_F12 + 5 }, { 188, 0x69, false, VK_F12 + 6 },
    { 189, 0x6A, false, VK_F12 + 7 }, { 190, 0x6B, false, VK_F12 + 8 }, { 191, 0x6C, false, VK_F12 + 9 },
    { 192, 0x6D, false, VK_F12 + 10 }, { 193, 0x6E, false, VK_F12 + 11 }, { 194, 0x76, false, VK_F24 },
    { 217, 0x65, true, VK_BROWSER_SEARCH }, { 226, 0x6D, true, VK_LAUNCH_MEDIA_SELECT },
};

// A keysym whose virtual key is fixed across layouts. A returned value with vk 0 means the keysym
// has no fixed key.
struct SymbolKey {
    uint32_t keysym;
    uint8_t vk;
    // The key that usually produces the symbol, for input given by keysym alone.
    uint16_t evdev;
};

// Keysyms with a fixed virtual key, whatever the layout. Letters, digits, F-keys and
// the numbered keypad keys follow from their ranges in TranslateKey.
constexpr SymbolKey kSymbolKeys[] = {
    { 0x0020, VK_SPACE, 57 }, { 0xff08, VK_BACK, 14 }, { 0xff09, VK_TAB, 15 },
    { 0xfe20, VK_TAB, 15 }, // ISO_Left_Tab: Shift+Tab
    { 0xff0d, VK_RETURN, 28 }, { 0xff13, VK_PAUSE, 119 }, { 0xff14, VK_SCROLL, 70 },
    { 0xff15, VK_SNAPSHOT, 99 }, // Sys_Req: Alt+Print
    { 0xff1b, VK_ESCAPE, 1 }, { 0xffff, VK_DELETE, 111 }, { 0xff50, VK_HOME, 102 },
    { 0xff51, VK_LEFT, 105 }, { 0xff52, VK_UP, 103 }, { 0xff53, VK_RIGHT, 106 },
    { 0xff54, VK_DOWN, 108 }, { 0xff55, VK_PRIOR, 104 }, { 0xff56, VK_NEXT, 109 },
    { 0xff57, VK_END, 107 }, { 0xff61, VK_SNAPSHOT, 99 }, { 0xff63, VK_INSERT, 110 },
    { 0xff67, VK_APPS, 127 }, { 0xff7f, VK_NUMLOCK, 69 }, { 0xffe5, VK_CAPITAL, 58 },
    // Modifiers, sided.
    { 0xffe1, VK_LSHIFT, 42 }, { 0xffe2, VK_RSHIFT, 54 }, { 0xffe3, VK_LCONTROL, 29 },
    { 0xffe4, VK_RCONTROL, 97 }, { 0xffe9, VK_LMENU, 56 }, { 0xffea, VK_RMENU, 100 },
    { 0xffe7, VK_LMENU, 56 }, { 0xffe8, VK_RMENU, 100 }, // Meta_L/R: Alt with Shift held
    { 0xfe03, VK_RMENU, 100 }, // ISO_Level3_Shift: AltGr
    { 0xffeb, VK_LWIN, 125 }, { 0xffec, VK_RWIN, 126 },
    // Keypad with Num Lock off: the navigation keys, on the keypad's own positions.
    { 0xff95, VK_HOME, 71 }, { 0xff96, VK_LEFT, 75 }, { 0xff97, VK_UP, 72 },
    { 0xff98, VK_RIGHT, 77 }, { 0xff99, VK_DOWN, 80 }, { 0xff9a, VK_PRIOR, 73 },
    { 0xff9b, VK_NEXT, 81 }, { 0xff9c, VK_END, 79 }, { 0xff9d, VK_CLEAR, 76 },
    { 0xff9e, VK_INSERT, 82 }, { 0xff9f, VK_DELETE, 83 },
    // Keypad operators, keypad Enter and the decimal key (comma on some layouts).
    { 0xff8d, VK_RETURN, 96 }, { 0xffaa, VK_MULTIPLY, 55 }, { 0xffab, VK_ADD, 78 },
    { 0xffac, VK_DECIMAL, 83 }, { 0xffad, VK_SUBTRACT, 74 }, { 0xffae, VK_DECIMAL, 83 },
    { 0xffaf, VK_DIVIDE, 98 },
    // Media and browser keys.
    { 0x1008ff11, VK_VOLUME_DOWN, 114 }, { 0x1008ff12, VK_VOLUME_MUTE, 113 },
    { 0x1008ff13, VK_VOLUME_UP, 115 }, { 0x1008ff14, VK_MEDIA_PLAY_PAUSE, 164 },
    { 0x1008ff31, VK_MEDIA_PLAY_PAUSE, 164 }, { 0x1008ff15, VK_MEDIA_STOP, 166 },
    { 0x1008ff16, VK_MEDIA_PREV_TRACK, 165 }, { 0x1008ff17, VK_MEDIA_NEXT_TRACK, 163 },
    { 0x1008ff18, VK_BROWSER_HOME, 172 }, { 0x1008ff19, VK_LAUNCH_MAIL, 155 },
    { 0x1008ff1b, VK_BROWSER_SEARCH, 217 }, { 0x1008ff1d, VK_LAUNCH_APP2, 140 },
    { 0x1008ff26, VK_BROWSER_BACK, 158 }, { 0x1008ff27, VK_BROWSER_FORWARD, 159 },
    { 0x1008ff28, VK_BROWSER_STOP, 128 }, { 0x1008ff29, VK_BROWSER_REFRESH, 173 },
    { 0x1008ff30, VK_BROWSER_FAVORITES, 156 }, { 0x1008ff32, VK_LAUNCH_MEDIA_SELECT, 226 },
    { 0x1008ff33, VK_LAUNCH_APP1, 157 },
};

// Evdev codes of the keypad digit keys, indexed by digit and taken from kPhysicalKeys: index 0 is
// 82 (VK_NUMPAD0) and index 7 is 71 (VK_NUMPAD0 + 7).
constexpr uint16_t kKeypadDigitEvdev[10] = { 82, 79, 80, 81, 75, 76, 77, 71, 72, 73 };

// Returns null for codes not in the table, such as 0 when neither a keycode nor a usual key is
// known.
const PhysicalKey* PhysicalByEvdev(uint32_t evdev)
{
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.evdev == evdev)
            return &key;
    return nullptr;
}

// Where a virtual key appears twice, the first entry wins: VK_RETURN finds the main Enter (evdev
// 28), not keypad Enter (96).
const PhysicalKey* PhysicalByUsVk(UINT vk)
{
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.usVk == vk)
            return &key;
    return nullptr;
}

// The virtual key a keysym stands for on every layout, and the key that usually
// produces it; vk 0 when the keysym has no fixed virtual key.
SymbolKey SymbolFor(uint32_t keysym)
{
    // Folds lower-case letters to upper case, because a letter's virtual key is its upper-case
    // code: 'q' becomes 'Q', which the table places at evdev 16.
    if (keysym >= 'a' && keysym <= 'z')
        keysym -= 'a' - 'A';
    // Letters and digits use their own code as the virtual key, and their US position as the usual
    // key, such as evdev 2 for '1', or 0 if the position is absent.
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9')) {
        const PhysicalKey* key = PhysicalByUsVk(keysym);
        return { keysym, static_cast<uint8_t>(keysym), static_cast<uint16_t>(key ? key->evdev : 0) };
    }
    // F-keys follow VK_F1 in order. F13 is VK_F1 + 12, which the table lists as VK_F12 + 1 at
    // evdev 183.
    if (keysym >= 0xffbe && keysym <= 0xffd5) { // F1 .. F24
        const UINT vk = VK_F1 + (keysym - 0xffbe);
        const PhysicalKey* key = PhysicalByUsVk(vk);
        return { keysym, static_cast<uint8_t>(vk), static_cast<uint16_t>(key ? key->evdev : 0) };
    }
    // Keypad digits map to VK_NUMPAD0 plus the digit, with the position taken from
    // kKeypadDigitEvdev. With Num Lock off, the keypad sends the navigation keysyms listed in
    // kSymbolKeys instead.
    if (keysym >= 0xffb0 && keysym <= 0xffb9) // KP_0 .. KP_9
        return { keysym, static_cast<uint8_t>(VK_NUMPAD0 + (keysym - 0xffb0)), kKeypadDigitEvdev[keysym - 0xffb0] };
    for (const SymbolKey& entry : kSymbolKeys)
        if (entry.keysym == keysym)
            return entry;
    // An unknown keysym gets vk 0 and evdev 0, which leaves TranslateKey to rely on the key's
    // position alone.
    return { keysym, 0, 0 };
}

} // namespace

// Folds the sided Shift, Control and Alt keys into their generic codes. Every other key, the
// Windows keys included, passes through unchanged.
UINT UnsidedVirtualKey(UINT vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

KeyTranslation TranslateKey(uint32_t keysym, uint32_t keycode)
{
    const SymbolKey symbol = SymbolFor(keysym);
    // Keycodes below kEvdevOffset, such as 0 for input given by keysym alone, count as no key, and
    // the symbol's usual key is looked up instead.
    const uint32_t evdev = keycode >= kEvdevOffset ? keycode - kEvdevOffset : 0;
    const PhysicalKey* physical = PhysicalByEvdev(evdev != 0 ? evdev : symbol.evdev);

    KeyTranslation result;
    // Keysym 'a' at keycode 38 gives evdev 30, sidedVk 'A' from the keysym and scan code 0x1E. A
    // keysym with no fixed key at keycode 20 (evdev 12) gets VK_OEM_MINUS from its US position.
    result.sidedVk = symbol.vk != 0 ? symbol.vk : (physical ? physical->usVk : 0);
    // Left Shift gives messageVk VK_SHIFT, while sidedVk keeps VK_LSHIFT.
    result.messageVk = UnsidedVirtualKey(result.sidedVk);
    // With no physical key, scanCode and extended keep KeyTranslation's initial values. An unknown
    // keysym at keycode 0 also gets sidedVk and messageVk 0.
    if (physical) {
        result.scanCode = physical->scanCode;
        result.extended = physical->extended;
    }
    return result;
}

// Reverse of the physical table. Scan code 0x1C with extended gives evdev 96, which is keycode
// 104. 0x45 gives Pause (127) when plain and Num Lock (77) when extended. Returns 0 when nothing
// matches.
uint32_t KeycodeForScanCode(UINT scanCode, bool extended)
{
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.scanCode == scanCode && key.extended == extended)
            return key.evdev + kEvdevOffset;
    return 0;
}

} // namespace Platform::Ui
