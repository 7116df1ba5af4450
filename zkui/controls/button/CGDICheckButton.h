#pragma once

#include "zkui/controls/button/CCheckButton.h"

namespace ZKUI {

// A check button whose title uses the desktop's own font.
class ZKUI_API CGDICheckButton : public CCheckButton {
public:
    CGDICheckButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
};

} // namespace ZKUI
