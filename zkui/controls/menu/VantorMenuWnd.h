#pragma once

#include "zkui/controls/menu/MenuWnd.h"

namespace ZKUI {

// The configurator's menu: MenuWnd with its layout, placement and item-position
// operations open to the caller, as the key-function menus with their sub-menus need.
class ZKUI_API VantorMenuWnd : public MenuWnd {
public:
    explicit VantorMenuWnd(MObject* parent) : MenuWnd(parent) {}

    const char* GetClassNameW() const override;
    // Lays the items out and sizes the window to them.
    void SetMenuPoint() { LayoutItems(); }
    // Moves the window (kept on the work area) without resizing it.
    void ResetMenuPoint(CPoint point);
    void ClearMenuControls();
    void DrawWindow();
    void UpdateWindow();
    // The screen point of the item's top-right corner; the cursor position without it.
    CPoint GetItemScreenPoint(UINT id) { return ItemScreenPoint(id); }
};

} // namespace ZKUI
