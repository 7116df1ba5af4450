#pragma once

#include "zkui/controls/edit/CSpinButton.h"

namespace ZKUI {

// The library's other numeric entry: the same number with step buttons and arrow keys,
// under its own class name.
class ZKUI_API MSpinButton : public CSpinButton {
public:
    using CSpinButton::CSpinButton;

    const char* GetClassNameW() const override { return "MSpinButton"; }
};

} // namespace ZKUI
