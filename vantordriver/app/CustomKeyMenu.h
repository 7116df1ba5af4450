#pragma once

#include "platform/ui/Types.h"
#include "vantordriver/store/StoreRecords.h"
#include "zkui/core/ZKTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace ZKUI {
class MWindow;
class PaintManager;
class VantorMenuWnd;
}
class VantorController;
class MenuCustomKeyDlg;
class MenuMacroDlg;

// The menu a click on a key of the Custom key page opens: the five categories and
// "Default", with the system-command, multimedia and mouse sub-menus beside their rows.
// Every choice is stored and sent through the controller for the key that was clicked.
class CustomKeyMenu {
public:
    // Window messages the menus post to their owner (wParam event kind, lParam item id).
    static constexpr unsigned UM_KEY_MENU = 1624;
    static constexpr unsigned UM_KEY_SUBMENU = 1625;

    // One row of an open menu, on the screen.
    struct ShownItem {
        unsigned id = 0;
        ZKUI::CRect screenRect;
        std::string title;
    };

    explicit CustomKeyMenu(VantorController& controller);
    ~CustomKeyMenu();
    CustomKeyMenu(const CustomKeyMenu&) = delete;
    CustomKeyMenu& operator=(const CustomKeyMenu&) = delete;

    // Opens the menu for the key at the screen point; an open one closes first.
    bool Open(Platform::Ui::HWND owner, int keyCode, ZKUI::CPoint screenPoint);
    // Closes the menu and its sub-menus.
    void Close();
    // The main menu's events: a click on "Default" restores the key; resting on "Key
    // Commands" opens the key-capture pop-up beside it, on another row closes it.
    void OnMenuEvent(unsigned kind, unsigned itemId);
    // A sub-menu's events; a click stores the entry for the key.
    void OnSubMenuEvent(unsigned kind, unsigned entryId);
    // The capture pop-up's "OK": the captured keys become the key's command.
    void OnKeysCaptured();
    // A macro chosen in the macro pop-up is bound to the key; false for a macro the
    // store does not hold.
    bool AssignMacro(int macroId);
    bool IsOpen() const;
    // The rows of the menus now on screen (for the widget report).
    std::vector<ShownItem> ShownItems() const;

    // A menu of the key menu's look at the screen point, posting the message to the
    // owner; nothing when no window could be made. Other menus of the window share it.
    static std::unique_ptr<ZKUI::VantorMenuWnd> MakeMenu(Platform::Ui::HWND owner, ZKUI::CPoint at, unsigned message);
    // Adds the visible rows of a shown menu or pop-up window to the list.
    static void AddShownItems(ZKUI::MWindow& window, ZKUI::PaintManager& paintManager, std::vector<ShownItem>& shown);

    // The category an entry id of a sub-menu belongs to, 0 for none.
    static int CategoryOfEntry(unsigned entryId);
    // The entries a category's sub-menu lists, in menu order, with their text ids.
    static std::vector<std::pair<unsigned, int>> SubMenuEntries(int category);

private:
    void Assign(int macroType, int value, const std::string& text);
    void Assign(const KeyAssignmentRecord& assignment);
    void OpenCapturePopup();
    void OpenMacroPopup();
    // Beside the main menu's row, a little up and to the left.
    ZKUI::CPoint PopupPointFor(unsigned row) const;
    void ClosePopups();

    VantorController& m_controller;
    int m_keyCode = 0;
    std::unique_ptr<ZKUI::VantorMenuWnd> m_menu;
    std::vector<std::unique_ptr<ZKUI::VantorMenuWnd>> m_subMenus;
    std::unique_ptr<MenuCustomKeyDlg> m_capturePopup;
    std::unique_ptr<MenuMacroDlg> m_macroPopup;
    // The row the pointer rests on, so that moving within it opens nothing again.
    unsigned m_hoveredItem = 0;
};
