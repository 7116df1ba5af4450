#pragma once

#include "vantordriver/app/CustomKeyMenu.h"
#include "zkui/controls/menu/VantorMenuWnd.h"

#include <memory>
#include <vector>

// The menu of the macro editor's step list, opened by a right click: "Insert Delay"
// always, "Delete" when the click was on a step. Its choice reaches the owner as the
// menu message (wParam 2 for a click, lParam the item), with the row it was opened on
// kept here.
class MacroStepMenu {
public:
    static constexpr unsigned UM_STEP_MENU = 0x8810;
    static constexpr unsigned kInsertDelayItem = 1001;
    static constexpr unsigned kDeleteStepItem = 1002;

    using ShownItem = CustomKeyMenu::ShownItem;

    MacroStepMenu() = default;
    ~MacroStepMenu();
    MacroStepMenu(const MacroStepMenu&) = delete;
    MacroStepMenu& operator=(const MacroStepMenu&) = delete;

    // Opens at the screen point for the row (-1: below the last step).
    bool Open(ZKUI::HWND owner, int row, ZKUI::CPoint screenPoint);
    void Close();
    int Row() const { return m_row; }
    // The rows on screen while the menu shows (for the widget report).
    std::vector<ShownItem> ShownItems() const;

private:
    std::unique_ptr<ZKUI::VantorMenuWnd> m_menu;
    int m_row = -1;
};
