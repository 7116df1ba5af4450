#pragma once

#include <string>
#include <string_view>

// The names a captured or recorded key is shown by (the key command's text on the key,
// the recorder's step rows).

// Whether the name is for the macro recorder, which alone names keypad Enter.
enum class KeyNameUse { KeyCapture, Recorder };

// Raw input reports Shift, Ctrl and Alt without their side; they count as the left ones.
int SidedVirtualKey(int virtualKey);

// The key's name: a fixed name for the keys that have one (Pause, Print Screen, the
// Windows and modifier keys, Num Lock, and Num Enter in the recorder), otherwise the
// name a US keyboard layout gives the key ("A", "Enter", "Page Up", "Num 7", "F13").
// Empty for a virtual key no key carries.
std::string KeyNameFromVirtualKey(int virtualKey, KeyNameUse use);

// The virtual key a name stands for, compared without regard to case ("a", "Num 7",
// "page up"); 0 for a name no key carries.
int VirtualKeyFromKeyName(std::string_view name, KeyNameUse use);

// "mouse_left", "mouse_middle", "mouse_right", "mouse_button4", "mouse_button5" for the
// buttons 1 to 5 of a macro step; empty for any other.
std::string MouseButtonName(int button);
