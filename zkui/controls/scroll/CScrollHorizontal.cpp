/*
 * A scroll bar fixed to the horizontal axis, with its own class name; all behaviour comes from
 * MScroll.
 */
#include "zkui/controls/scroll/CScrollHorizontal.h"

namespace ZKUI {

CScrollHorizontal::CScrollHorizontal(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled)
    : MScroll(parent, id, rect, ScrollAxis::Horizontal, visible, enabled)
{
}

const char* CScrollHorizontal::GetClassNameW() const { return "CScrollHorizontal"; }

} // namespace ZKUI
