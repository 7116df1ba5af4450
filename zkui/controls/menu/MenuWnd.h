#pragma once

#include "zkui/core/MObject.h"
#include "zkui/core/MWindow.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/RenderTypes.h"

#include <utility>
#include <vector>
#include <string>

namespace ZKUI {

class MenuItem;

// A skinned pop-up menu: a pop-up window of its own whose rows are MenuItem controls.
// Item events go to the owner window as the menu message (wParam from the event,
// lParam = the item id); a click closes the menu. A linked sub-menu opens beside its
// row when the pointer rests on it or the keyboard enters it. The menu also closes
// when a click or the keyboard focus goes to a window outside its chain of menus.
class ZKUI_API MenuWnd : public MWindow, public MObject {
public:
    static constexpr int kItemHeight = 36;
    static constexpr int kDefaultWidth = 180;

    explicit MenuWnd(MObject* parent);
    ~MenuWnd() override;
    MenuWnd(const MenuWnd&) = delete;
    MenuWnd& operator=(const MenuWnd&) = delete;

    // The window, hidden, at the screen point (kept on the work area); 0 when it cannot
    // be made. width also sets the menu width.
    BOOL Create(HWND owner, CPoint screenPoint, UINT menuMessage, const std::string& backImage, int frameSize, int width,
        int mode);
    BOOL Create(HWND owner, CPoint screenPoint, UINT menuMessage, UINT backImage, int frameSize, int width, int mode);
    // With the current width, no background image and the back mode unchanged.
    BOOL Create(HWND owner, CPoint screenPoint, UINT menuMessage);

    // Both return -1, as callers expect of them.
    int AddMenu(const std::string& title, UINT id, const std::string& icon = {}, int subMenu = 0, int unused = 0);
    int AddMenu(const std::string& title, UINT id, UINT iconResource, int subMenu = 0, int unused = 0);
    int AddSeparator(UINT id, const std::string& image = {});
    MenuItem* GetItem(UINT id);

    // Pending states for InitUI, each keyed by the current title of the item it names.
    void SetItemTitle(const std::string& item, const std::string& title);
    void SetItemVisible(const std::string& item, BOOL visible);
    void SetItemEnable(const std::string& item, BOOL enabled);
    void SetItemCheck(const std::string& item, int check);

    // Shows the menu and runs the framework's message loop until it closes. The owner
    // stays enabled, so that a click on it can close the menu. Returns the id of the
    // item chosen, 0 when the menu closed without a choice.
    UINT ShowModal(int showCommand);
    // Posts WM_CLOSE to the menu window.
    virtual void CloseWindow();
    virtual LRESULT OnUserCloseWindow(WPARAM wParam, LPARAM lParam);
    // Posts the menu message with wParam and lParam; closes the menu after a click.
    LRESULT SendMessageToParent(UINT id, UINT code, WPARAM wParam, LPARAM lParam);

    void SetParent(MObject* parent) { m_parentObject = parent; }
    virtual MObject* GetParent() { return m_parentObject; }
    HWND GetOwner() const { return m_owner; }
    UINT GetMenuMessage() const { return m_menuMessage; }

    void SetMenuFont(const std::string& face, int size, int style);
    void SetTextIndent(int indent) { m_textIndent = indent; }
    void SetMargins(int top, int bottom);
    void SetHotColor(ARGB colour) { m_hotColour = colour; }
    int GetMenuWidth() const { return m_width; }
    void SetMenuWidth(int width) { m_width = width; }

    int LoadBKImage(const std::string& file) { return m_paintManager.LoadBKImage(file); }
    void SetBackMode(int mode, int frameSize) { m_paintManager.SetBackMode(mode, frameSize); }
    void SetScrollResID(UINT vertical, UINT horizontal) { m_paintManager.SetScrollResID(vertical, horizontal); }
    void SetupBackTranslucent();
    void SetLayeredWindow(BOOL layered) { m_paintManager.SetLayeredWindow(layered); }
    // The menu's rounded shape comes from its background image's alpha, which a
    // layered window shows; the radius is the image's business.
    void SetupRegion(int radius);
    MControl* CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title = {}, int a = 1,
        int b = 1);
    MControl* CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title = {}, int a = 1,
        int b = 1);
    MControl* GetControl(UINT id) { return m_paintManager.GetControl(id); }
    PaintManager& GetPaintManager() { return m_paintManager; }

    // The sub-menu shown beside a row now, if any.
    MenuWnd* GetOpenSubMenu() const { return m_openSubMenu; }

    // MWindow.
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int OnInitDialog() override;
    // MObject.
    const char* GetClassNameW() const override;
    LRESULT OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control) override;
    LRESULT OnControlPartsUpdate(std::span<CRect> parts, MControl* control) override;

    virtual void InitUI(CRect client);
    virtual void UISize(CRect client);
    virtual LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnKeyDown(UINT vk, UINT repeat, UINT flags);

protected:
    void CloseSubMenu();
    // Lays the rows out top to bottom and sizes the window to them, keeping it on the
    // work area.
    void LayoutItems();
    // Moves the window to the point, kept on the work area; flipTo as PlaceOnWorkArea.
    void PlaceAt(CPoint point, CPoint flipTo);
    // The item's top-right corner on the screen; the cursor position without the item.
    CPoint ItemScreenPoint(UINT id);

    PaintManager m_paintManager;
    COLORREF m_colorKey = 0xFFFFFF;
    BYTE m_windowAlpha = 255;

private:
    struct PendingState {
        std::string title;
        int visible = -1;
        int enabled = -1;
        int check = -1;
    };

    MenuItem* MakeItem(const std::string& title, UINT id);
    void OpenSubMenu(MenuItem* item);
    // Closes this menu and every menu it was opened from.
    void CloseChain(UINT chosen);
    void OnDeactivated(HWND nowActive);
    bool IsInSubChain(HWND hwnd) const;
    bool IsInParentChain(HWND hwnd) const;
    void MoveHot(int step);
    MenuItem* HotItem();
    std::vector<MenuItem*> Items();

    MObject* m_parentObject = nullptr;
    HWND m_owner = nullptr;
    UINT m_menuMessage = 0;
    CPoint m_anchor;
    CPoint m_flipTo;
    TextFont m_font { "Arial", 15, FontStyleRegular };
    int m_textIndent = 12;
    int m_width = kDefaultWidth;
    int m_topMargin = 12;
    int m_bottomMargin = 12;
    ARGB m_hotColour = 0xFE479CEB;
    std::vector<std::pair<std::string, PendingState>> m_pending;
    MenuWnd* m_openSubMenu = nullptr;
    // The row whose sub-menu is open.
    MenuItem* m_openSubItem = nullptr;
    MenuWnd* m_parentMenu = nullptr;
    bool m_closing = false;
    bool m_movingHotByKey = false;
};

} // namespace ZKUI
