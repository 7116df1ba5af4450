#pragma once

#include "zkui/controls/button/CTextButton.h"

namespace ZKUI {

// A text button in the desktop's own font.
class ZKUI_API CGDITextButton : public CTextButton {
public:
    CGDITextButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
};

} // namespace ZKUI
