#pragma once

#include "vantordriver/store/StoreRecords.h"

#include <string>

// What the key-capture box has taken: the last modifier (a Windows, Shift, Ctrl or Alt
// key of either side) and the last other key, each with its name, and the key command
// they make.
class KeyCapture {
public:
    enum class Taken { Modifier, MainKey, Refused };

    // Forgets both keys.
    void Clear();
    // A key pressed or released (both count alike), as a sided virtual key. A key
    // without a name, or one no keyboard's key table has a usage for, is refused and
    // changes nothing.
    Taken Take(int virtualKey);
    // "Ctrl + A", or whichever of the two is set; empty when none is.
    std::string Shown() const;
    // The key command to store: macro_type 604, the main key's and the modifier's
    // usages, and the text "Ctrl+A" (no spaces). Both values 0 when nothing was taken,
    // which returns the key to its default.
    KeyAssignmentRecord Assignment() const;

private:
    int m_modifier = 0;
    std::string m_modifierName;
    int m_mainKey = 0;
    std::string m_mainKeyName;
};
