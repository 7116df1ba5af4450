/*
 * Thin wrappers that open MenuWnd's protected placement and layout to callers, plus a clear that
 * empties the menu and re-lays it out.
 */
#include "zkui/controls/menu/VantorMenuWnd.h"

#include "platform/ui/WindowSystem.h"

namespace Ui = Platform::Ui;

namespace ZKUI {

const char* VantorMenuWnd::GetClassNameW() const { return "VantorMenuWnd"; }

void VantorMenuWnd::ResetMenuPoint(CPoint point) { PlaceAt(point, point); }

void VantorMenuWnd::ClearMenuControls()
{
    // The sub-menu closes first, while the row it was opened from still exists.
    CloseSubMenu();
    m_paintManager.ClearControls();
    LayoutItems();
}

void VantorMenuWnd::DrawWindow()
{
    CRect client;
    if (GetClientRect(&client))
        InvalidateRect(client, FALSE);
}

void VantorMenuWnd::UpdateWindow()
{
    DrawWindow();
    if (HWND hwnd = GetSafeHwnd())
        Ui::UpdateWindow(hwnd);
}

} // namespace ZKUI
