#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A push button whose title uses the desktop's own font.
class ZKUI_API GDIButton : public MButton {
public:
    GDIButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
};

} // namespace ZKUI
