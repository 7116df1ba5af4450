#pragma once

#include <cstdint>

// Conversions between the codes a key goes by: its USB HID keyboard usage (the key code
// of the layout file and the store), the Windows virtual-key code the H70 and the macro
// recorder speak, the bit a modifier has in a HID modifier byte, and the QT60's own key
// numbers. All of them are total: a value without a counterpart gives 0 (the modifier
// bits pass it through instead).

// 0xE0..0xE7 (left Ctrl, Shift, Alt, GUI, then the right ones) to 0x01..0x80; any other
// value comes back unchanged, so a key command without modifier encodes as (0, usage).
int ModifierBitFromUsage(int usage);

// True for the eight modifier usages 0xE0..0xE7.
bool IsModifierUsage(int usage);

// HID usage to virtual-key code, or 0 (among others 0x32, 0x64, 0xE7 and F13..F24).
int VirtualKeyFromUsage(int usage);

// Virtual-key code (or one of the codes of our own: 666, 301, 302) to HID usage, or 0.
int UsageFromVirtualKey(int virtualKey);

// The QT60's key number of a usage, or 0 for a key the QT60 does not have.
int DirectKeyNumberFromUsage(int usage);
