/*
 * Shows a combo box's rows in a popup window that owns its object: Open creates it on the heap,
 * and PostNcDestroy deletes it once the window is gone. Deactivation, Escape and a pick all go
 * through RequestClose. RequestClose posts a private message, so the window is destroyed on a
 * later turn of the message loop, after the current handler returns. onPick receives the picked
 * row, onGone runs as the object is deleted, and Detach clears both.
 */
#include "zkui/controls/combo/ComboDropDown.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/controls/combo/CComboBoxList.h"
#include "zkui/core/ControlNotify.h"

#include <algorithm>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr UINT kCloseRequest = Ui::WM_USER + 0x2F1;
constexpr UINT kListId = 1;
constexpr COLORREF kFill = 0x323232;
constexpr COLORREF kBorder = 0x646464;

} // namespace

ComboDropDown::ComboDropDown(std::vector<ComboItem> items, int selected, const Look& look, PickHandler onPick,
    GoneHandler onGone)
    : m_items(std::move(items))
    , m_selected(selected)
    , m_look(look)
    , m_onPick(std::move(onPick))
    , m_onGone(std::move(onGone))
{
}

ComboDropDown::~ComboDropDown() = default;

int ComboDropDown::HeightFor(int count)
{
    // Up to kVisibleRows rows plus a margin above and below; with no items the height is just the
    // two margins.
    return std::min(count, kVisibleRows) * CComboBoxList::kRowHeight + 2 * kMargin;
}

ComboDropDown* ComboDropDown::Open(HWND owner, CRect screenRect, const std::vector<ComboItem>& items, int selected,
    const Look& look, PickHandler onPick, GoneHandler onGone)
{
    auto* dropDown = new ComboDropDown(items, selected, look, std::move(onPick), std::move(onGone));
    const DWORD style = Ui::WS_POPUP | Ui::WS_VISIBLE | Ui::WS_CLIPSIBLINGS | Ui::WS_CLIPCHILDREN;
    // On failure no window exists to delete the object, so it is deleted here and nullptr is
    // returned. After success the pointer stays valid only until the window is destroyed.
    if (!dropDown->Create(owner, "ComboWnd", style, Ui::WS_EX_TOOLWINDOW, screenRect)) {
        delete dropDown;
        return nullptr;
    }
    return dropDown;
}

void ComboDropDown::InitUI(CRect client)
{
    GetPaintManager().SetBackColor(kFill, kBorder);
    CRect rows = client;
    rows.DeflateRect(kMargin, kMargin);
    m_list = new CComboBoxList(this, kListId, rows, "", TRUE, TRUE);
    GetPaintManager().AddControl(m_list);
    m_list->SetFont(m_look.font.face, m_look.font.size, m_look.font.style);
    m_list->SetTextColor(m_look.textColour);
    for (const ComboItem& item : m_items)
        m_list->AddItem(item);
    // Called after the rows are added, because SetSelectItem turns an index beyond its rows into
    // -1.
    m_list->SetSelectItem(m_selected);
    SetFocus();
}

LRESULT ComboDropDown::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == kCloseRequest) {
        // The window's destruction deletes this object; nothing may touch it after.
        Ui::DestroyWindow(m_hWnd);
        return 0;
    }
    // Losing activation closes the popup, and the message still goes on to MDialog.
    if (msg == Ui::WM_ACTIVATE && wParam == Ui::WA_INACTIVE)
        RequestClose();
    return MDialog::OnWindowMessage(msg, wParam, lParam);
}

LRESULT ComboDropDown::OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam)
{
    // Only picks from the list are taken, and none once a close has been requested.
    if (id != kListId || code != MCTL_CLICKED || lParam != CComboBoxList::kPickSource || m_closing)
        return 0;
    // The close is only posted, so the window and this object still exist while onPick runs.
    RequestClose();
    if (m_onPick)
        m_onPick(static_cast<int>(wParam));
    return 1;
}

LRESULT ComboDropDown::OnKeyDown(UINT vk, UINT, UINT)
{
    if (vk != Ui::VK_ESCAPE)
        return 0;
    RequestClose();
    return 1;
}

void ComboDropDown::RequestClose()
{
    // Repeated requests post only one message.
    if (m_closing || !m_hWnd)
        return;
    m_closing = true;
    Ui::PostMessage(m_hWnd, kCloseRequest, 0, 0);
}

void ComboDropDown::Detach()
{
    m_onPick = nullptr;
    m_onGone = nullptr;
}

LRESULT ComboDropDown::PostNcDestroy()
{
    if (m_onGone)
        m_onGone();
    // This is the last step; nothing may use the object after it.
    delete this;
    return 0;
}

} // namespace ZKUI
