#pragma once

#include <cstdint>

// The key a window's key message stands for, as the capture box and the recorder name
// it: Shift, Ctrl and Alt with their side (from the scan code and the extended flag in
// the message's key data), keypad digits and the decimal point also with Num Lock off,
// and keypad Enter as the separator key (108). Other keys pass unchanged.
int KeyFromKeyMessage(int messageVirtualKey, uint32_t keyData);
