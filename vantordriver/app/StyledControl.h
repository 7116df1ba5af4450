#pragma once

#include "zkui/controls/base/MControlFont.h"

// A control CreateControl has just made, as its class and in the dialogs' face ("Arial")
// at a size and colour; null when it is missing or of another class.
template <class Control>
Control* Styled(ZKUI::MControl* control, ZKUI::ARGB colour, int size)
{
    auto* typed = dynamic_cast<Control*>(control);
    if (typed) {
        typed->SetFont("Arial", size, ZKUI::FontStyleRegular);
        typed->SetTextColor(colour);
    }
    return typed;
}
