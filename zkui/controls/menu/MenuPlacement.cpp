/*
 * Two geometry helpers for pop-ups. PlaceOnWorkArea resolves each axis on its own through
 * PlaceAxis. WorkAreaAt picks the work area of the monitor under a point, or the work area near a
 * window when no monitor contains it.
 */
#include "zkui/controls/menu/MenuPlacement.h"

#include "platform/ui/WindowSystem.h"

#include <algorithm>

namespace ZKUI {
namespace {

// With anchor 900, length 200, range 0 to 1000 and flipTo 850: 1100 exceeds 1000, so the start
// becomes 650, which fits and is returned.
int PlaceAxis(int anchor, int length, int low, int high, int flipTo)
{
    int start = anchor;
    if (start + length > high)
        start = flipTo - length;
    if (start < low)
        start = low;
    // A pop-up larger than the work area keeps its start visible.
    return std::max(low, std::min(start, high - length));
}

} // namespace

CPoint PlaceOnWorkArea(CPoint anchor, CSize size, CRect workArea, CPoint flipTo)
{
    return { PlaceAxis(anchor.x, size.cx, workArea.left, workArea.right, flipTo.x),
        PlaceAxis(anchor.y, size.cy, workArea.top, workArea.bottom, flipTo.y) };
}

CRect WorkAreaAt(CPoint point, HWND fallback)
{
    // The first monitor whose full bounds contain the point wins.
    for (const Platform::Ui::MonitorInfo& monitor : Platform::Ui::GetMonitors()) {
        const CRect bounds(monitor.bounds);
        if (bounds.PtInRect(point))
            return CRect(monitor.workArea);
    }
    RECT area {};
    Platform::Ui::GetWorkAreaNearestWindow(fallback, &area);
    return CRect(area);
}

} // namespace ZKUI
