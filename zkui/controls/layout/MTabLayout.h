#pragma once

#include "zkui/controls/base/MPanel.h"

#include <string>

namespace ZKUI {

// One page of a window: a panel without a look of its own that the window shows or
// hides as a whole. It is transparent to the mouse wherever it has no child, so a click
// on an empty part of a page reaches whatever lies beneath the page.
class ZKUI_API MTabLayout : public MPanel {
public:
    MTabLayout(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    int OnCheckMouseResponse(UINT flags, CPoint point) override;
};

} // namespace ZKUI
