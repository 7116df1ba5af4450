/*
 * Runs a skinned pop-up menu window whose rows are MenuItem controls held by the paint manager.
 * Create records the owner, notification message and anchor, then LayoutItems widens the menu to
 * fit its rows, stacks them and places the window on the work area. SetItem calls are queued and
 * applied by InitUI, matched by title. ShowModal runs its own message loop and returns the id
 * carried by the WM_CLOSE that ends it. Sub-menus are linked through m_parentMenu, m_openSubMenu
 * and m_openSubItem. Hover or keys open them, CloseSubMenu closes downward, CloseChain closes
 * upward, and m_closing keeps each menu from posting WM_CLOSE twice. Item events are posted to the
 * owner.
 */
#include "zkui/controls/menu/MenuWnd.h"

#include "platform/core/Log.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/menu/MenuItem.h"
#include "zkui/controls/menu/MenuPlacement.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <utility>

namespace Ui = Platform::Ui;
using namespace Platform::Ui;

namespace ZKUI {
namespace {

constexpr const char* kTitle = "Menu Window";
constexpr DWORD kStyle = WS_POPUP | 0x80B;
// Rows are inset from the menu's sides; the text measure adds this much on top of
// the indent so that a widened menu still shows the whole title.
constexpr int kItemInset = 10;
constexpr int kTitleSlack = 4;
constexpr int kSeparatorAdvance = 4;
constexpr int kZeroMarginMeans = 2;
constexpr int kIconFrames = 4;
constexpr UINT kNoWindowResult = 0xFFFFFFFF;
// The default look when no background image is given: the suite's pop-up panel.
constexpr COLORREF kPanelFill = 0x372D2A;
constexpr COLORREF kPanelBorder = 0x4A3D3A;

// A margin of 0 becomes 2; any other value, negative included, is used as given.
int Margin(int margin) { return margin ? margin : kZeroMarginMeans; }

} // namespace

MenuWnd::MenuWnd(MObject* parent) : m_parentObject(parent) {}

MenuWnd::~MenuWnd()
{
    // Both links are undone so that neither the parent nor a child menu keeps a pointer to this
    // object.
    if (m_parentMenu && m_parentMenu->m_openSubMenu == this) {
        m_parentMenu->m_openSubMenu = nullptr;
        if (MenuItem* item = std::exchange(m_parentMenu->m_openSubItem, nullptr))
            item->SetSubMenuOpen(false);
    }
    if (m_openSubMenu && m_openSubMenu->m_parentMenu == this)
        m_openSubMenu->m_parentMenu = nullptr;
}

BOOL MenuWnd::Create(HWND owner, CPoint screenPoint, UINT menuMessage, const std::string& backImage, int frameSize,
    int width, int mode)
{
    // The width is set first because the creation rectangle is built from it.
    m_width = width;
    if (!Create(owner, screenPoint, menuMessage))
        return FALSE;
    // An empty name loads no background image.
    if (!backImage.empty() && !m_paintManager.LoadBKImage(backImage))
        Platform::Log(Platform::LogLevel::Warning, "zkui", "menu background \"%s\" cannot be loaded", backImage.c_str());
    m_paintManager.SetBackMode(mode, frameSize);
    m_paintManager.SetLayeredWindow(TRUE);
    // This repaints the square first rectangle; LayoutItems has already set the real window size.
    InvalidateRect(CRect(0, 0, m_width, m_width), FALSE);
    return TRUE;
}

BOOL MenuWnd::Create(HWND owner, CPoint screenPoint, UINT menuMessage, UINT backImage, int frameSize, int width,
    int mode)
{
    m_width = width;
    if (!Create(owner, screenPoint, menuMessage))
        return FALSE;
    // The load result of the resource overload is not checked.
    m_paintManager.LoadBKImage(backImage, "PNG");
    m_paintManager.SetBackMode(mode, frameSize);
    m_paintManager.SetLayeredWindow(TRUE);
    return TRUE;
}

BOOL MenuWnd::Create(HWND owner, CPoint screenPoint, UINT menuMessage)
{
    m_owner = owner;
    m_menuMessage = menuMessage;
    m_anchor = screenPoint;
    // By default the flip edge is the anchor itself, so a menu without room opens up or left from
    // the point.
    m_flipTo = screenPoint;
    m_closing = false;
    // The window starts as an m_width square; LayoutItems resizes it once the window exists.
    const CRect rect(screenPoint.x, screenPoint.y, screenPoint.x + m_width, screenPoint.y + m_width);
    if (!MWindow::Create(owner, kTitle, kStyle, WS_EX_TOOLWINDOW, rect)) {
        Platform::Log(Platform::LogLevel::Error, "zkui", "the menu window cannot be created");
        return FALSE;
    }
    m_paintManager.CreateShadow(TRUE);
    // LayoutItems runs after creation so that IsLive holds and the window is moved and sized.
    LayoutItems();
    return TRUE;
}

int MenuWnd::OnInitDialog()
{
    if (!IsLive())
        return 1;
    m_paintManager.Init(m_hWnd, this);
    m_paintManager.EnableWndDrag(FALSE);
    m_paintManager.SetBackColor(kPanelFill, kPanelBorder);
    CRect client;
    GetClientRect(&client);
    InitUI(client);
    return 1;
}

MenuItem* MenuWnd::MakeItem(const std::string& title, UINT id)
{
    // Items are created with this menu as parent, so their notifications arrive through
    // OnBaseMessage.
    auto* item = dynamic_cast<MenuItem*>(m_paintManager.CreateControl(this, "MenuItem", id, CRect(), title, 1, 1));
    if (item)
        item->SetFont(m_font.face, m_font.size, m_font.style);
    return item;
}

int MenuWnd::AddMenu(const std::string& title, UINT id, const std::string& icon, int subMenu, int)
{
    if (MenuItem* item = MakeItem(title, id)) {
        if (!icon.empty())
            item->SetImage(icon, kIconFrames);
        item->SetPopup(subMenu);
    }
    // Each add lays the menu out again, so the size follows the rows added so far.
    LayoutItems();
    return -1;
}

int MenuWnd::AddMenu(const std::string& title, UINT id, UINT iconResource, int subMenu, int)
{
    if (MenuItem* item = MakeItem(title, id)) {
        // A resource id of (UINT)-1 means no icon.
        if (iconResource != static_cast<UINT>(-1))
            item->SetImage(iconResource, "PNG", kIconFrames);
        item->SetPopup(subMenu);
    }
    LayoutItems();
    return -1;
}

int MenuWnd::AddSeparator(UINT id, const std::string& image)
{
    // A separator has an empty title, so the title-matched SetItem calls cannot select it by a
    // name.
    if (MenuItem* item = MakeItem({}, id)) {
        item->SetSeparator(TRUE);
        if (!image.empty())
            item->SetImage(image, 1);
    }
    LayoutItems();
    return -1;
}

MenuItem* MenuWnd::GetItem(UINT id) { return dynamic_cast<MenuItem*>(m_paintManager.GetControl(id)); }

std::vector<MenuItem*> MenuWnd::Items()
{
    std::vector<MenuItem*> items;
    // The order here is the order of the paint manager's control list, which sets the row order.
    for (MControl* control : m_paintManager.GetControls())
        if (auto* item = dynamic_cast<MenuItem*>(control))
            items.push_back(item);
    return items;
}

void MenuWnd::SetMenuFont(const std::string& face, int size, int style)
{
    m_font = { face, size, style };
    for (MenuItem* item : Items())
        item->SetFont(face, size, style);
    LayoutItems();
}

void MenuWnd::SetMargins(int top, int bottom)
{
    m_topMargin = top;
    m_bottomMargin = bottom;
    LayoutItems();
}

void MenuWnd::LayoutItems()
{
    const std::vector<MenuItem*> items = Items();
    for (MenuItem* item : items) {
        item->SetTextIndent(m_textIndent);
        if (item->IsVisible())
            m_width = std::max(m_width, item->ContentWidth() + kTitleSlack + 2 * kItemInset);
    }
    int y = Margin(m_topMargin);
    for (MenuItem* item : items) {
        if (!item->IsVisible()) {
            // A hidden item gets an empty rectangle and takes no vertical space.
            item->SetControlRect(CRect());
        } else if (item->IsSeparator()) {
            // A separator is one pixel high at y + 1, starts one pixel after the indent, and
            // advances y by 4.
            item->SetControlRect(CRect(m_textIndent + 1, y + 1, m_width - 1, y + 2));
            y += kSeparatorAdvance;
        } else {
            // A row is inset 10 pixels on each side; with width 134 it spans x 10 to 124 and is
            // kItemHeight tall.
            item->SetControlRect(CRect(kItemInset, y, m_width - kItemInset, y + kItemHeight));
            item->SetHotColor(m_hotColour);
            y += kItemHeight;
        }
    }
    // Before the window exists only the row rectangles are set.
    if (!IsLive())
        return;
    // The height is the bottom of the last row plus the bottom margin, with 0 counting as 2.
    const CSize size(m_width, y + Margin(m_bottomMargin));
    const CPoint at = PlaceOnWorkArea(m_anchor, size, WorkAreaAt(m_anchor, m_owner), m_flipTo);
    SetWindowPos(nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(CRect(0, 0, size.cx, size.cy), FALSE);
}

void MenuWnd::PlaceAt(CPoint point, CPoint flipTo)
{
    m_anchor = point;
    m_flipTo = flipTo;
    LayoutItems();
}

CPoint MenuWnd::ItemScreenPoint(UINT id)
{
    MenuItem* item = GetItem(id);
    // With no such item or no window, the cursor position stands in for the row's corner.
    if (!item || !IsLive()) {
        POINT cursor {};
        Ui::GetCursorPos(&cursor);
        return { cursor.x, cursor.y };
    }
    // The row's top-right corner is converted to screen coordinates.
    POINT corner { item->GetRect().right, item->GetRect().top };
    ClientToScreen(&corner);
    return { corner.x, corner.y };
}

void MenuWnd::SetItemTitle(const std::string& item, const std::string& title)
{
    // The change is queued, with -1 meaning unchanged for each number. InitUI applies it to the
    // first item with that title.
    m_pending.push_back({ item, { title, -1, -1, -1 } });
}

void MenuWnd::SetItemVisible(const std::string& item, BOOL visible)
{
    m_pending.push_back({ item, { {}, visible ? 1 : 0, -1, -1 } });
}

void MenuWnd::SetItemEnable(const std::string& item, BOOL enabled)
{
    m_pending.push_back({ item, { {}, -1, enabled ? 1 : 0, -1 } });
}

void MenuWnd::SetItemCheck(const std::string& item, int check)
{
    m_pending.push_back({ item, { {}, -1, -1, check } });
}

void MenuWnd::InitUI(CRect)
{
    const std::vector<MenuItem*> items = Items();
    // Entries apply in queue order. Because a rename is applied at the end of its entry, later
    // entries must use the new title.
    for (const auto& [name, state] : m_pending) {
        auto found = std::find_if(items.begin(), items.end(), [&](MenuItem* item) { return item->GetTitle() == name; });
        if (found == items.end())
            continue;
        MenuItem* item = *found;
        if (state.visible != -1)
            item->SetControlVisible(state.visible);
        if (state.enabled != -1)
            item->SetEnabled(state.enabled);
        // A check applies only to checkable items that are enabled at this point, after any enable
        // change in the same entry.
        if (state.check != -1 && item->IsCheckable() && item->IsEnabled())
            item->SetControlCheck(state.check);
        if (!state.title.empty())
            item->SetTitle(state.title);
    }
    // Visibility or titles may have changed, so the size and position are recomputed.
    LayoutItems();
}

void MenuWnd::UISize(CRect) {}

UINT MenuWnd::ShowModal(int showCommand)
{
    // 0xFFFFFFFF tells a caller that no window existed, which differs from the 0 of a menu closed
    // without a choice.
    if (!IsLive())
        return kNoWindowResult;
    const HWND hwnd = m_hWnd;
    CRect client;
    GetClientRect(&client);
    InitUI(client);
    ShowWindow(showCommand);
    UINT chosen = 0;
    MSG msg;
    // The loop ends once the window has been destroyed, however that happened.
    while (Ui::IsWindow(hwnd)) {
        // GetMessage returns 0 on WM_QUIT.
        if (!Ui::GetMessage(&msg, nullptr, 0, 0)) {
            // The program's own loop must end too.
            Ui::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Closes posted to this window carry the chosen id in wParam; CloseChain posts the clicked
        // id, and other closes post 0.
        if (msg.message == WM_CLOSE && msg.hwnd == hwnd)
            chosen = static_cast<UINT>(msg.wParam);
        if (!PreTranslateMessage(&msg)) {
            Ui::TranslateMessage(&msg);
            Ui::DispatchMessage(&msg);
        }
    }
    return chosen;
}

void MenuWnd::CloseWindow()
{
    // A menu already closing is left alone, so WM_CLOSE is posted once.
    if (!IsLive() || m_closing)
        return;
    m_closing = true;
    CloseSubMenu();
    // Keyboard focus goes back to the menu this one was opened from, so that the
    // arrow keys keep working there.
    if (m_parentMenu && m_parentMenu->IsLive() && Ui::GetActiveWindow() == m_hWnd)
        Ui::SetActiveWindow(m_parentMenu->m_hWnd);
    // The close is posted, not done at once, and its wParam of 0 makes ShowModal return 0.
    PostMessageW(WM_CLOSE, 0, 0);
}

LRESULT MenuWnd::OnUserCloseWindow(WPARAM wParam, LPARAM lParam)
{
    PostMessageW(WM_CLOSE, wParam, lParam);
    return 1;
}

void MenuWnd::CloseChain(UINT chosen)
{
    // Walks up to the root menu, posting the chosen id to each live menu not yet closing, so the
    // root's ShowModal returns it.
    for (MenuWnd* menu = this; menu; menu = menu->m_parentMenu) {
        if (!menu->IsLive() || menu->m_closing)
            continue;
        menu->m_closing = true;
        menu->PostMessageW(WM_CLOSE, chosen, 0);
    }
    // Sub-menus below this one close without an id.
    CloseSubMenu();
}

void MenuWnd::OpenSubMenu(MenuItem* item)
{
    auto* sub = dynamic_cast<MenuWnd*>(item->GetPopupMenu());
    // A repeated hover over the row whose sub-menu is already open changes nothing.
    if (sub && sub == m_openSubMenu)
        return;
    CloseSubMenu();
    // The previous sub-menu is closed even when the new link is not a usable MenuWnd or is this
    // menu.
    if (!sub || sub == this || !sub->IsLive())
        return;
    sub->m_parentMenu = this;
    // The flag is reset so that a reused sub-menu can be closed again.
    sub->m_closing = false;
    m_openSubMenu = sub;
    m_openSubItem = item;
    item->SetSubMenuOpen(true);
    CRect own;
    GetWindowRect(&own);
    const CPoint corner = ItemScreenPoint(item->GetControlID());
    // The first row of the sub-menu lines up with the row that opened it; without
    // room on the right it opens on the other side of this menu.
    sub->PlaceAt({ corner.x + kItemInset, corner.y - Margin(sub->m_topMargin) }, { own.left, corner.y + kItemHeight });
    sub->ShowWindow(SW_SHOW);
}

void MenuWnd::CloseSubMenu()
{
    // The row is unlit before the sub-menu window is asked to close.
    if (MenuItem* item = std::exchange(m_openSubItem, nullptr))
        item->SetSubMenuOpen(false);
    MenuWnd* sub = std::exchange(m_openSubMenu, nullptr);
    if (!sub)
        return;
    // Deeper menus are told to close first, then this sub-menu.
    sub->CloseSubMenu();
    if (sub->IsLive() && !sub->m_closing) {
        sub->m_closing = true;
        sub->PostMessageW(WM_CLOSE, 0, 0);
    }
}

bool MenuWnd::IsInSubChain(HWND hwnd) const
{
    for (const MenuWnd* menu = m_openSubMenu; menu; menu = menu->m_openSubMenu)
        if (hwnd && menu->m_hWnd == hwnd)
            return true;
    return false;
}

bool MenuWnd::IsInParentChain(HWND hwnd) const
{
    for (const MenuWnd* menu = m_parentMenu; menu; menu = menu->m_parentMenu)
        if (hwnd && menu->m_hWnd == hwnd)
            return true;
    return false;
}

void MenuWnd::OnDeactivated(HWND nowActive)
{
    // Activation moving to this menu or to one of its open sub-menus keeps the menu open.
    if (m_closing || nowActive == m_hWnd || IsInSubChain(nowActive))
        return;
    // Moving back to an ancestor closes only this menu and those below it.
    if (IsInParentChain(nowActive)) {
        CloseWindow();
        return;
    }
    // Activation anywhere else closes the whole chain with no choice.
    CloseChain(0);
}

MenuItem* MenuWnd::HotItem()
{
    // The first lit row counts; the sub-menu row kept lit by SetSubMenuOpen also counts.
    for (MenuItem* item : Items())
        if (item->IsHover())
            return item;
    return nullptr;
}

void MenuWnd::MoveHot(int step)
{
    std::vector<MenuItem*> choices;
    for (MenuItem* item : Items())
        if (item->IsVisible() && item->IsEnabled() && !item->IsSeparator())
            choices.push_back(item);
    if (choices.empty())
        return;
    MenuItem* hot = HotItem();
    auto at = std::find(choices.begin(), choices.end(), hot);
    const int count = static_cast<int>(choices.size());
    // With no hot row, Down picks the first choice and Up the last.
    int next = step > 0 ? 0 : count - 1;
    if (at != choices.end())
        next = (static_cast<int>(at - choices.begin()) + step + count) % count;
    for (MenuItem* item : choices)
        if (item != choices[next])
            item->SetHot(false);
    // The flag makes OnBaseMessage ignore the hover that SetHot sends, so arrow keys pass over
    // sub-menu rows without opening them.
    m_movingHotByKey = true;
    choices[next]->SetHot(true);
    m_movingHotByKey = false;
}

LRESULT MenuWnd::OnKeyDown(UINT vk, UINT, UINT)
{
    MenuItem* hot = HotItem();
    switch (vk) {
    case VK_DOWN:
        MoveHot(1);
        return 1;
    case VK_UP:
        MoveHot(-1);
        return 1;
    case VK_RIGHT:
    case VK_RETURN:
    case VK_SPACE:
        if (hot && hot->GetPopupMenu()) {
            // Right, Enter or Space on a sub-menu row opens it and lights its first enabled row.
            OpenSubMenu(hot);
            if (m_openSubMenu)
                m_openSubMenu->MoveHot(1);
        } else if (hot && vk != VK_RIGHT) {
            hot->Activate();
        }
        return 1;
    case VK_LEFT:
        // Left closes a sub-menu only; a root menu stays open.
        if (m_parentMenu)
            CloseWindow();
        return 1;
    case VK_ESCAPE:
        CloseWindow();
        return 1;
    default:
        return 0;
    }
}

LRESULT MenuWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        Ui::SetWindowLongPtr(m_hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
        break;
    case WM_SIZE: {
        CRect client;
        GetClientRect(&client);
        // Sizes of one pixel or less are ignored.
        if (client.Width() > 1 && client.Height() > 1)
            UISize(client);
        break;
    }
    case WM_ACTIVATE:
        // lParam holds the window that becomes active, which decides how much of the chain closes.
        if (LOWORD(wParam) == WA_INACTIVE)
            OnDeactivated(reinterpret_cast<HWND>(lParam));
        break;
    case WM_KEYDOWN:
        // Keys the menu handled are not passed on.
        if (OnKeyDown(static_cast<UINT>(wParam), 1, 0))
            return 0;
        break;
    case WM_DESTROY:
        // On destroy the menu unlinks itself from both directions, so later walks of the chain
        // skip it.
        m_closing = true;
        CloseSubMenu();
        if (m_parentMenu && m_parentMenu->m_openSubMenu == this)
            m_parentMenu->CloseSubMenu();
        m_parentMenu = nullptr;
        break;
    default:
        break;
    }
    // The close request is turned into a posted WM_CLOSE with the same parameters.
    if (msg == UM_CLOSEREQUEST)
        return OnUserCloseWindow(wParam, lParam);
    // The paint manager gets the message next, then the window's previous procedure.
    if (const LRESULT handled = m_paintManager.OnWindowMessage(msg, wParam, lParam))
        return handled;
    return Ui::CallWindowProc(m_previousProc, m_hWnd, msg, wParam, lParam);
}

const char* MenuWnd::GetClassNameW() const { return "MenuWnd"; }

LRESULT MenuWnd::OnBaseMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // Only the pointer opens a sub-menu by resting on its row; the keyboard opens
    // it with Right or Enter, so that the arrow keys can pass over the row.
    if (code == MCTL_HOVER) {
        // Opening a sub-menu from a hover depends on the item having this menu's id lookup;
        // unknown ids open nothing.
        if (MenuItem* item = GetItem(id); item && !m_movingHotByKey)
            OpenSubMenu(item);
    }
    return OnMessage(id, code, wParam, lParam);
}

LRESULT MenuWnd::OnControlUpdate(CRect rect, BOOL invalidateCache, MControl* control)
{
    return m_paintManager.OnControlUpdate(rect, invalidateCache, control);
}

LRESULT MenuWnd::OnControlPartsUpdate(std::span<CRect> parts, MControl* control)
{
    return m_paintManager.OnControlPartsUpdate(parts, control);
}

LRESULT MenuWnd::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM)
{
    // Every item event, hovers included, is posted to the owner with the item's code parameter as
    // wParam and the item id as lParam.
    if (m_owner)
        Ui::PostMessage(m_owner, m_menuMessage, wParam, static_cast<LPARAM>(id));
    // A click closes the whole chain, passing the id so that the root's ShowModal returns it.
    if (code == MCTL_CLICKED)
        CloseChain(id);
    return 0;
}

LRESULT MenuWnd::SendMessageToParent(UINT, UINT code, WPARAM wParam, LPARAM lParam)
{
    if (m_owner)
        Ui::PostMessage(m_owner, m_menuMessage, wParam, lParam);
    // Here lParam doubles as the chosen id handed to the chain.
    if (code == MCTL_CLICKED)
        CloseChain(static_cast<UINT>(lParam));
    return 1;
}

void MenuWnd::SetupBackTranslucent()
{
    if (!IsLive())
        return;
    // A window alpha other than 255 wins over the colour key, and a key of 0xFFFFFF is treated as
    // none.
    if (m_windowAlpha != 255) {
        ModifyExStyle(0, WS_EX_LAYERED);
        Ui::SetLayeredWindowAttributes(m_hWnd, 0, m_windowAlpha, LWA_ALPHA);
    } else if (m_colorKey != 0xFFFFFF) {
        ModifyExStyle(0, WS_EX_LAYERED);
        Ui::SetLayeredWindowAttributes(m_hWnd, m_colorKey, 0, LWA_COLORKEY);
    }
}

// The region argument is ignored; layering is switched on instead.
void MenuWnd::SetupRegion(int) { m_paintManager.SetLayeredWindow(TRUE); }

MControl* MenuWnd::CreateControl(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return m_paintManager.CreateControl(this, className, id, rect, title, a, b);
}

MControl* MenuWnd::CreateArea(const std::string& className, UINT id, CRect rect, const std::string& title, int a, int b)
{
    return m_paintManager.CreateArea(this, className, id, rect, title, a, b);
}

} // namespace ZKUI
