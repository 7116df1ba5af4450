#include "zkui/controls/layout/MTabLayout.h"

namespace ZKUI {

MTabLayout::MTabLayout(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, title, visible, enabled)
{
    // Animated children on a page keep running only when the page takes part in the tick.
    SetRunTimer(1);
    SetImageCount(1);
}

const char* MTabLayout::GetClassNameW() const { return "MTabLayout"; }

int MTabLayout::OnCheckMouseResponse(UINT, CPoint point)
{
    CPoint translated = point;
    OnMousePointChange(translated);
    for (MControl* child : GetControls()) {
        const bool scrollBar = child->GetControlID() == 1 || child->GetControlID() == 2;
        if (child->PtInRect(scrollBar ? point : translated))
            return 1;
    }
    return 0;
}

} // namespace ZKUI
