#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

namespace ZKUI {

// Where a pop-up of the given size goes so that all of it shows on the work area: at
// the anchor when it fits; else flipped so that its right (bottom) edge meets
// flipTo.x (flipTo.y), as a context menu opens to the left of the pointer or a
// sub-menu on the other side of its parent; and when even that does not fit, pushed
// inside the work area.
ZKUI_API CPoint PlaceOnWorkArea(CPoint anchor, CSize size, CRect workArea, CPoint flipTo);

// The work area of the monitor holding point, else the one nearest the window.
ZKUI_API CRect WorkAreaAt(CPoint point, HWND fallback);

} // namespace ZKUI
