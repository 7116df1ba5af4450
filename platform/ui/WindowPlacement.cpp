// Showing, moving, sizing and stacking windows; coordinates and monitors.
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"

#include <climits>

namespace Platform::Ui {
namespace {

Desktop* UiDesktop()
{
    Desktop* desktop = Desktop::Current();
    // Null off the UI thread, so every public call below fails there the same way as for an
    // unknown handle.
    return desktop && desktop->OnUiThread() ? desktop : nullptr;
}

void SendSize(Desktop& desktop, HWND hwnd, WPARAM kind)
{
    if (WindowRecord* record = desktop.Windows().Find(hwnd)) {
        // A minimised window reports a 0x0 client area, while its rectangle keeps the normal size
        // for restoring.
        const int width = kind == SIZE_MINIMIZED ? 0 : Width(record->rect);
        const int height = kind == SIZE_MINIMIZED ? 0 : Height(record->rect);
        desktop.Send(hwnd, WM_SIZE, kind, MAKELPARAM(width, height));
    }
}

// The three commands that show without activating; every other command activates a top-level
// window at the end of ShowWindow.
bool Activates(int command) { return command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE; }

// Distance from a point to a rectangle, 0 inside.
long long DistanceSquared(const RECT& rect, POINT point)
{
    // Right and bottom are exclusive, hence the +1: for a rectangle with left 0 and right 100, x
    // 100 gives dx 1 and x -5 gives dx 5.
    const long long dx = point.x < rect.left ? rect.left - point.x : (point.x >= rect.right ? point.x - rect.right + 1 : 0);
    const long long dy = point.y < rect.top ? rect.top - point.y : (point.y >= rect.bottom ? point.y - rect.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

} // namespace

BOOL ShowWindow(HWND hwnd, int command)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return FALSE;
    const bool wasVisible = record->style & WS_VISIBLE;
    const bool child = record->style & WS_CHILD;

    if (command == SW_HIDE) {
        // Hiding a hidden window sends nothing and returns FALSE, its previous visibility.
        if (!wasVisible)
            return FALSE;
        desktop->Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
        // If the WM_SHOWWINDOW handler destroyed the window, TRUE is still returned, since it was
        // visible.
        if (!(record = desktop->Windows().Find(hwnd)))
            return TRUE;
        record->style &= ~WS_VISIBLE;
        desktop->SyncNativeTree(hwnd);
        // Capture and focus held in the now hidden tree are dropped; they may sit on a descendant,
        // not only on the window itself.
        if (desktop->Input().capture && !desktop->Windows().IsVisibleTree(desktop->Input().capture))
            desktop->ReleaseCapture();
        if (desktop->Input().focus && !desktop->Windows().IsVisibleTree(desktop->Input().focus))
            desktop->SetFocus(nullptr);
        if (!child)
            desktop->ActivateNextAfter(hwnd);
        return TRUE;
    }

    if (!wasVisible) {
        // Every command other than SW_HIDE shows a hidden window first, including the minimise
        // commands.
        desktop->Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(record = desktop->Windows().Find(hwnd)))
            return FALSE;
        record->style |= WS_VISIBLE;
        desktop->Invalidate(hwnd, nullptr, TRUE);
    }

    switch (command) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!(record->style & WS_MINIMIZE)) {
            record->style |= WS_MINIMIZE;
            desktop->SyncNativeTree(hwnd);
            SendSize(*desktop, hwnd, SIZE_MINIMIZED);
            if (!child)
                desktop->ActivateNextAfter(hwnd);
        }
        // Minimising returns here, so it never activates the window; activation moves on from it.
        return wasVisible;
    case SW_MAXIMIZE:
        // Maximising also runs for a minimised window that keeps WS_MAXIMIZE, so SW_MAXIMIZE can
        // bring it back from the minimised state.
        if (!(record->style & WS_MAXIMIZE) || (record->style & WS_MINIMIZE)) {
            RECT work;
            GetWorkAreaNearestWindow(hwnd, &work);
            MINMAXINFO limits;
            // The work area of the nearest monitor is the default maximised rectangle; a
            // WM_GETMINMAXINFO handler may change ptMaxSize and ptMaxPosition before they are
            // applied.
            limits.ptMaxSize = { Width(work), Height(work) };
            limits.ptMaxPosition = { work.left, work.top };
            limits.ptMaxTrackSize = { INT_MAX, INT_MAX };
            desktop->Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
            if (!(record = desktop->Windows().Find(hwnd)))
                return wasVisible;
            // The normal rectangle is saved only from the normal state, so maximising from
            // minimised keeps the rectangle saved before.
            if (!(record->style & (WS_MAXIMIZE | WS_MINIMIZE)))
                record->restoreRect = record->rect;
            record->style = (record->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            record->rect = { limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxPosition.x + limits.ptMaxSize.x,
                limits.ptMaxPosition.y + limits.ptMaxSize.y };
            desktop->SyncNativeTree(hwnd);
            desktop->Invalidate(hwnd, nullptr, TRUE);
            SendSize(*desktop, hwnd, SIZE_MAXIMIZED);
        }
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (record->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
            // Restoring a minimised window that was maximised before brings it back
            // maximised; anything else returns to the normal rectangle.
            const bool backToMaximized = (record->style & WS_MINIMIZE) && (record->style & WS_MAXIMIZE);
            record->style &= ~WS_MINIMIZE;
            if (!backToMaximized) {
                if (record->style & WS_MAXIMIZE)
                    record->rect = record->restoreRect;
                record->style &= ~WS_MAXIMIZE;
            }
            desktop->SyncNativeTree(hwnd);
            desktop->Invalidate(hwnd, nullptr, TRUE);
            SendSize(*desktop, hwnd, backToMaximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        }
        break;
    default:
        break;
    }
    desktop->SyncNativeTree(hwnd);
    // Only top-level windows are activated, and only for activating commands and without
    // WS_EX_NOACTIVATE, even when the window was already visible.
    if ((record = desktop->Windows().Find(hwnd)) && !child && Activates(command) && !(record->exStyle & WS_EX_NOACTIVATE))
        desktop->Activate(hwnd, WA_ACTIVE, false);
    // The result is the visibility before the call, not whether anything changed.
    return wasVisible;
}

BOOL IsWindowVisible(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !desktop->Windows().Find(hwnd))
        return FALSE;
    // A minimised window still counts as visible, as it has WS_VISIBLE.
    for (WindowRecord* record = desktop->Windows().Find(hwnd); record;
         record = (record->style & WS_CHILD) ? desktop->Windows().Find(record->parent) : nullptr)
        if (!(record->style & WS_VISIBLE))
            return FALSE;
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    return record && (record->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    // A minimised window is never reported as zoomed, even while it keeps WS_MAXIMIZE to restore
    // to the maximised state.
    return record && (record->style & WS_MAXIMIZE) && !(record->style & WS_MINIMIZE);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record)
        return FALSE;
    WINDOWPOS position { hwnd, insertAfter, x, y, width, height, flags };
    // Ignored coordinates are filled from the current rectangle, so the WM_WINDOWPOSCHANGING
    // handler always sees the full resulting position and may change it.
    if (flags & SWP_NOMOVE) {
        position.x = record->rect.left;
        position.y = record->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        position.cx = Width(record->rect);
        position.cy = Height(record->rect);
    }
    desktop->Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    if (!(record = desktop->Windows().Find(hwnd)))
        return FALSE;

    const RECT before = record->rect;
    const RECT after { position.x, position.y, position.x + std::max(position.cx, 0), position.y + std::max(position.cy, 0) };
    record->rect = after;
    // While maximised, the normal rectangle is left alone, so a later restore goes back to where
    // the window was before maximising.
    if (!(record->style & WS_MAXIMIZE))
        record->restoreRect = after;
    // Flags for an unchanged position or size are added here, so that the default
    // WM_WINDOWPOSCHANGED handler sends WM_MOVE and WM_SIZE only for real changes.
    if (after.left == before.left && after.top == before.top)
        position.flags |= SWP_NOMOVE;
    if (Width(after) == Width(before) && Height(after) == Height(before))
        position.flags |= SWP_NOSIZE;
    else
        desktop->Invalidate(hwnd, nullptr, TRUE);

    const bool topLevel = !(record->style & WS_CHILD);
    // Only top-level windows are stacked; HWND_TOPMOST and HWND_NOTOPMOST set or clear
    // WS_EX_TOPMOST, HWND_BOTTOM lowers the window, and every other value, HWND_NOTOPMOST
    // included, raises it.
    if (topLevel && !(position.flags & SWP_NOZORDER)) {
        if (position.hwndInsertAfter == HWND_TOPMOST)
            record->exStyle |= WS_EX_TOPMOST;
        else if (position.hwndInsertAfter == HWND_NOTOPMOST)
            record->exStyle &= ~WS_EX_TOPMOST;
        if (position.hwndInsertAfter == HWND_BOTTOM)
            desktop->Windows().Lower(hwnd);
        else
            desktop->RaiseInZOrder(hwnd);
    }
    desktop->SyncNativeTree(hwnd);

    // Showing and hiding go through ShowWindow, which may activate or destroy the window; a
    // destroyed window still gives TRUE.
    if (position.flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (position.flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (position.flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    if (!desktop->Windows().Find(hwnd))
        return TRUE;
    desktop->Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    // Unless SWP_NOACTIVATE is given, a visible top-level window without WS_EX_NOACTIVATE is
    // activated after the change.
    if ((record = desktop->Windows().Find(hwnd)) && topLevel && !(position.flags & SWP_NOACTIVATE)
        && desktop->Windows().IsVisibleTree(hwnd) && !(record->exStyle & WS_EX_NOACTIVATE))
        desktop->Activate(hwnd, WA_ACTIVE, false);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // SWP_NOZORDER and SWP_NOACTIVATE keep the stacking and the active window as they are; only
    // position and size change.
    if (!SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE))
        return FALSE;
    if (repaint)
        InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// With no SWP_NOACTIVATE, this also activates a visible top-level window.
BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record || !rect)
        return FALSE;
    *rect = desktop->Windows().ScreenRect(*record);
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    Desktop* desktop = UiDesktop();
    WindowRecord* record = desktop ? desktop->Windows().Find(hwnd) : nullptr;
    if (!record || !rect)
        return FALSE;
    *rect = { 0, 0, Width(record->rect), Height(record->rect) };
    return TRUE;
}

BOOL MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !points)
        return FALSE;
    POINT origin;
    // The from window's screen offset is added and the to window's subtracted; a null end stands
    // for the screen and contributes nothing, and an unknown handle fails before any point is
    // changed.
    const std::pair<HWND, int> ends[] = { { from, 1 }, { to, -1 } };
    for (const auto& [hwnd, sign] : ends) {
        if (!hwnd)
            continue;
        WindowRecord* record = desktop->Windows().Find(hwnd);
        if (!record)
            return FALSE;
        const RECT screen = desktop->Windows().ScreenRect(*record);
        origin.x += sign * screen.left;
        origin.y += sign * screen.top;
    }
    for (UINT i = 0; i < count; ++i) {
        points[i].x += origin.x;
        points[i].y += origin.y;
    }
    return TRUE;
}

// A null handle fails here instead of mapping from the screen to itself.
BOOL ClientToScreen(HWND hwnd, POINT* point) { return hwnd && MapWindowPoints(hwnd, nullptr, point, 1); }

BOOL ScreenToClient(HWND hwnd, POINT* point) { return hwnd && MapWindowPoints(nullptr, hwnd, point, 1); }

std::vector<MonitorInfo> GetMonitors()
{
    Desktop* desktop = UiDesktop();
    // Off the UI thread the list is empty.
    return desktop ? desktop->Native().Monitors() : std::vector<MonitorInfo> {};
}

BOOL GetWorkAreaNearestWindow(HWND hwnd, RECT* workArea)
{
    Desktop* desktop = UiDesktop();
    if (!desktop || !workArea)
        return FALSE;
    const std::vector<MonitorInfo> monitors = desktop->Native().Monitors();
    if (monitors.empty())
        return FALSE;
    // The first monitor is the answer for an unknown handle, including null.
    const MonitorInfo* nearest = &monitors.front();
    if (WindowRecord* record = desktop->Windows().Find(hwnd)) {
        // The monitor holding most of the window; when it lies on none, the monitor
        // nearest to its centre.
        const RECT screen = desktop->Windows().ScreenRect(*record);
        long long bestArea = 0;
        long long bestDistance = -1;
        const POINT centre { (screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2 };
        for (const MonitorInfo& monitor : monitors) {
            const RECT overlap = Intersect(monitor.bounds, screen);
            const long long area = static_cast<long long>(Width(overlap)) * Height(overlap);
            const long long distance = DistanceSquared(monitor.bounds, centre);
            // Any overlap beats none; while no monitor overlaps, the smallest distance to the
            // centre wins. Example: overlaps of 0, 5000 and 3000 pixels choose the second; with no
            // overlap, squared distances 400 and 100 choose the second.
            if (area > bestArea || (bestArea == 0 && (bestDistance < 0 || distance < bestDistance))) {
                nearest = &monitor;
                bestArea = std::max(bestArea, area);
                bestDistance = distance;
            }
        }
    }
    *workArea = nearest->workArea;
    return TRUE;
}

int GetWindowScale(HWND hwnd)
{
    Desktop* desktop = UiDesktop();
    // Without a desktop on this thread the scale is 1.
    return desktop ? desktop->ScaleOf(hwnd) : 1;
}

} // namespace Platform::Ui
