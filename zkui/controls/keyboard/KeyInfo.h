#pragma once

#include "zkui/core/ZKTypes.h"

#include <string>

namespace ZKUI {

// One key of the on-screen keyboard, owned by the keyboard control.
struct KEY_INFO {
    // Position in the list when added through the public AddKeyItem; the running id for
    // the library's own items.
    int index = 0;
    // The program's identifier of the key (its key code); every per-key operation
    // finds items by it.
    DWORD keyValue = 0;
    std::string name;
    // The tip's title; the name again after ResetTipKey or an empty SetKeyDesc.
    std::string description;
    std::string tip1;
    // A key whose second tip line is not empty counts as annotated.
    std::string tip2;
    // Relative to the control's top-left corner.
    CRect rect;
    int checked = 0;
    // 0x00BBGGRR; 0 means none.
    COLORREF colour = 0;

    bool IsAnnotated() const { return !tip2.empty(); }
};

} // namespace ZKUI
