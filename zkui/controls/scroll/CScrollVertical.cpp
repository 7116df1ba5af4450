/*
 * A scroll bar fixed to the vertical axis, with its own class name; all behaviour comes from
 * MScroll.
 */
#include "zkui/controls/scroll/CScrollVertical.h"

namespace ZKUI {

CScrollVertical::CScrollVertical(MObject* parent, UINT id, CRect rect, BOOL visible, BOOL enabled)
    : MScroll(parent, id, rect, ScrollAxis::Vertical, visible, enabled)
{
}

const char* CScrollVertical::GetClassNameW() const { return "CScrollVertical"; }

} // namespace ZKUI
