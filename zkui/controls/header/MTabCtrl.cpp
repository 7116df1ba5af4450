/*
 * MTabCtrl splits its width evenly among its items and tracks the hot, pressed and selected
 * indices. A release on the item that was pressed selects it and raises MCTL_TABCLICKED with its
 * index. SetSelectItem selects from code and raises MCTL_PRESSED instead. Drawing takes each
 * item's state to pick a skin frame, centres the icon and text as one group, and picks a text
 * colour.
 */
#include "zkui/controls/header/MTabCtrl.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {

namespace {
enum State { StateNormal = 0, StateHot = 1, StateSelected = 2, StateDisabled = 3 };
constexpr ARGB kIdleText = 0xFFA0A0A0;
constexpr ARGB kDisabledText = 0xFF808080;
constexpr int kCorner = 6;
constexpr int kIconGap = 6;
} // namespace

MTabCtrl::MTabCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

const char* MTabCtrl::GetClassNameW() const { return "ZKControl"; }

void MTabCtrl::InitControl(PaintManager* manager)
{
    MControlFont::InitControl(manager);
    // Four frames, one for each State value.
    SetImage("img_tab_button.png", 4);
}

int MTabCtrl::AddItem(const std::string& text, const std::string& icon)
{
    Item item { text, nullptr };
    // Two icon frames: normal, and hot or selected.
    if (!icon.empty() && m_manager)
        item.icon = m_manager->AddImgResInfo(icon, 2);
    m_items.push_back(item);
    RepaintWithNewCache();
    return GetItemCount() - 1;
}

std::string MTabCtrl::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].text : std::string();
}

CRect MTabCtrl::GetItemRect(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return {};
    const int count = GetItemCount();
    // Integer division spreads the remainder. For example, width 100 with 3 items gives edges 0,
    // 33, 66 and 100.
    const int left = m_rect.left + m_rect.Width() * index / count;
    const int right = m_rect.left + m_rect.Width() * (index + 1) / count;
    return { left, m_rect.top, right, m_rect.bottom };
}

int MTabCtrl::HitTest(CPoint point) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemRect(i).PtInRect(point))
            return i;
    return -1;
}

void MTabCtrl::SetHot(int index)
{
    if (index == m_hot)
        return;
    m_hot = index;
    UpdateControl();
}

int MTabCtrl::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    const int index = HitTest(point);
    // While a press is held, the hot item stays fixed.
    if (m_pressed < 0)
        SetHot(index);
    return index >= 0;
}

int MTabCtrl::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    // A press outside every item stores -1 and returns 0.
    m_pressed = HitTest(point);
    UpdateControl();
    return m_pressed >= 0;
}

int MTabCtrl::OnControlLButtonUp(UINT, CPoint point)
{
    const int pressed = m_pressed;
    // Cleared before the enabled check, so no item stays pressed after a disable.
    m_pressed = -1;
    if (!m_enabled)
        return 0;
    const int index = HitTest(point);
    SetHot(index);
    UpdateControl();
    // A release on another item, or after a press outside the items, selects nothing.
    if (pressed < 0 || index != pressed)
        return 0;
    m_selected = index;
    SendMessageW(MCTL_TABCLICKED, static_cast<WPARAM>(index), 0);
    return 1;
}

void MTabCtrl::SetSelectItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_selected = index;
    UpdateControl();
    SendMessageW(MCTL_PRESSED, static_cast<WPARAM>(index), 0);
}

int MTabCtrl::StateOf(int index) const
{
    if (!m_enabled)
        return StateDisabled;
    // A held press looks the same as the selection.
    if (index == m_selected || index == m_pressed)
        return StateSelected;
    return index == m_hot ? StateHot : StateNormal;
}

// The headers change state one at a time, so they are drawn directly rather than
// through a cache of every combination.
void MTabCtrl::DrawControl(HDC& dc, CRect)
{
    const TextFont font = GetDrawFont();
    for (int i = 0; i < GetItemCount(); ++i) {
        const CRect rect = GetItemRect(i);
        const int state = StateOf(i);
        if (m_image && m_image->image)
            MRender::DrawImageFrame(dc, m_image->image, rect, std::min(state, m_image->frames - 1) * m_image->frameWidth, 0,
                m_image->frameWidth, m_image->frameHeight, kCorner);
        const Item& item = m_items[static_cast<size_t>(i)];
        const int textWidth = MRender::GetTextBounds(font, item.text).cx;
        const int iconWidth = item.icon ? item.icon->frameWidth : 0;
        // The gap is added only when there is both an icon and text.
        const int gap = iconWidth && textWidth ? kIconGap : 0;
        // For example, width 120, icon 16 and text 50 give a left offset of (120-16-6-50)/2 = 24.
        int left = rect.left + (rect.Width() - iconWidth - gap - textWidth) / 2;
        if (item.icon && item.icon->image) {
            const int top = rect.top + (rect.Height() - item.icon->frameHeight) / 2;
            // Hot and selected use icon frame 1 when the icon has one.
            const int frame = state == StateSelected || state == StateHot ? std::min(1, item.icon->frames - 1) : 0;
            MRender::DrawImage(dc, item.icon->image, CRect(left, top, left + iconWidth, top + item.icon->frameHeight),
                frame * iconWidth, 0, iconWidth, item.icon->frameHeight);
            left += iconWidth + gap;
        }
        // Normal items use the idle grey; hot and selected items use m_textColor.
        const ARGB colour = state == StateDisabled ? kDisabledText : (state == StateNormal ? kIdleText : m_textColor);
        MRender::DrawTextW(dc, CRect(left, rect.top, rect.right, rect.bottom), item.text, colour, font, AlignLeft,
            VAlignCenter, false);
    }
}

} // namespace ZKUI
