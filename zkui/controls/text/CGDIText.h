#pragma once

#include "zkui/controls/text/MText.h"

namespace ZKUI {

// A label in the desktop's own font.
class ZKUI_API CGDIText : public MText {
public:
    CGDIText(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
};

} // namespace ZKUI
