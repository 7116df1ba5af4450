/*
 * Turns virtual-key codes into the names shown for captured or recorded keys, and names back into
 * codes. KeyNameFromVirtualKey tries its sources in a fixed order: the recorder's separator name,
 * the fixed table, the letter and digit codes, the keypad digit and function-key ranges, then the
 * US layout table. VirtualKeyFromKeyName gets its result by naming every code with that same
 * function. A name therefore reads back to a code exactly when the code is named, and both
 * directions depend on the same KeyNameUse. MouseButtonName stands apart and names macro mouse
 * buttons.
 */
#include "vantordriver/keys/KeyNames.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

namespace {

// The side-less codes Raw input reports, and the left-side codes SidedVirtualKey maps them to.
constexpr int kShift = 16, kControl = 17, kAlt = 18;
constexpr int kLeftShift = 160, kLeftControl = 162, kLeftAlt = 164;
constexpr int kSeparator = 108;

// Names that do not come from the layout, whatever it is.
const std::map<int, std::string_view>& FixedNames()
{
    // Function-local static: built on the first call and shared by every later call, so the
    // returned reference stays valid.
    static const std::map<int, std::string_view> names = {
        { 19, "Pause" }, { 44, "Print Screen" }, { 91, "Windows" }, { 92, "RWindows" }, { 93, "Application" },
        { 144, "Num Lock" }, { 160, "Shift" }, { 161, "RShift" }, { 162, "Ctrl" }, { 163, "RCtrl" }, { 164, "Alt" },
        { 165, "RAlt" },
    };
    return names;
}

// What the key names of a US layout call the other keys. The navigation block (33 to 46
// but 41 to 44) is named as the extended keys, not as the keypad keys that share their
// scan codes.
const std::map<int, std::string_view>& LayoutNames()
{
    static const std::map<int, std::string_view> names = {
        { 8, "Backspace" }, { 9, "Tab" }, { 13, "Enter" }, { 20, "Caps Lock" }, { 27, "Esc" }, { 32, "Space" },
        { 33, "Page Up" }, { 34, "Page Down" }, { 35, "End" }, { 36, "Home" }, { 37, "Left" }, { 38, "Up" },
        { 39, "Right" }, { 40, "Down" }, { 45, "Insert" }, { 46, "Delete" }, { 106, "Num *" }, { 107, "Num +" },
        { 109, "Num -" }, { 110, "Num Del" }, { 111, "Num /" }, { 145, "Scroll Lock" }, { 186, ";" }, { 187, "=" },
        { 188, "," }, { 189, "-" }, { 190, "." }, { 191, "/" }, { 192, "`" }, { 219, "[" }, { 220, "\\" },
        { 221, "]" }, { 222, "'" }, { 226, "\\" },
    };
    return names;
}

} // namespace

// Only the three side-less codes change, for example 17 becomes 162, which the fixed names call
// "Ctrl"; 163 and every other code pass unchanged.
int SidedVirtualKey(int virtualKey)
{
    switch (virtualKey) {
    case kShift:
        return kLeftShift;
    case kControl:
        return kLeftControl;
    case kAlt:
        return kLeftAlt;
    default:
        return virtualKey;
    }
}

std::string KeyNameFromVirtualKey(int virtualKey, KeyNameUse use)
{
    // 108 is in neither table nor any range below, so for KeyCapture it falls through to an empty
    // name.
    if (use == KeyNameUse::Recorder && virtualKey == kSeparator)
        return "Num Enter";
    if (const auto fixed = FixedNames().find(virtualKey); fixed != FixedNames().end())
        return std::string(fixed->second);
    // Letter and digit keys have the code of their ASCII character, for example 65 gives "A" and
    // 48 gives "0".
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return std::string(1, static_cast<char>(virtualKey));
    // Keypad digits 96 to 105, for example 103 gives "Num 7".
    if (virtualKey >= 96 && virtualKey <= 105)
        return "Num " + std::to_string(virtualKey - 96);
    // Codes 112 to 135 are F1 to F24, for example 124 - 111 gives "F13".
    if (virtualKey >= 112 && virtualKey <= 135)
        return "F" + std::to_string(virtualKey - 111);
    if (const auto named = LayoutNames().find(virtualKey); named != LayoutNames().end())
        return std::string(named->second);
    // The empty name marks a code no key carries; callers such as VirtualKeyFromKeyName rely on it
    // never matching a real name.
    return {};
}

int VirtualKeyFromKeyName(std::string_view name, KeyNameUse use)
{
    // Case-insensitive equality: the lengths must match first, and each char is widened to
    // unsigned char before tolower so that bytes above 127 are not passed as negative values.
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    };
    // Without this check an empty name would match code 1, the first code whose name is empty.
    if (name.empty())
        return 0;
    // Linear scan with the first match winning: "\\" names both 220 and 226 and reads back as 220,
    // and "num enter" finds 108 only with Recorder use.
    for (int virtualKey = 1; virtualKey < 256; ++virtualKey)
        if (same(KeyNameFromVirtualKey(virtualKey, use), name))
            return virtualKey;
    return 0;
}

std::string MouseButtonName(int button)
{
    switch (button) {
    case 1:
        return "mouse_left";
    case 2:
        return "mouse_middle";
    case 3:
        return "mouse_right";
    case 4:
        return "mouse_button4";
    case 5:
        return "mouse_button5";
    default:
        return {};
    }
}
