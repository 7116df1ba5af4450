/*
 * Draws and drives the rows of a combo box's open list, scrolled by m_top, with RowRect and RowAt
 * mapping between row indexes and window points. m_hot, m_selected and m_pressed are row indexes,
 * with -1 for none. The pointer and arrow keys move the hot row, a press records its row, and a
 * release on that same row or Enter reports it. ScrollTo and KeepVisible hold m_top within the
 * rows, and each state change repaints through UpdateControl.
 */
#include "zkui/controls/combo/CComboBoxList.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <utility>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr ARGB kHotRow = 0xFF343846;
constexpr ARGB kSelectedText = 0xFF39A5FF;
constexpr int kTextInset = 10;
constexpr int kSwatchSize = 14;

} // namespace

CComboBoxList::CComboBoxList(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MPanel(parent, id, rect, title, visible, enabled)
{
    m_textColor = 0xFFE6E6E6;
    m_font.size = 13;
}

const char* CComboBoxList::GetClassNameW() const { return "CComboBoxList"; }

// Counts whole rows only and never fewer than one: 160 pixels give 5.
int CComboBoxList::VisibleRows() const { return std::max(1, m_rect.Height() / kRowHeight); }

CRect CComboBoxList::RowRect(int index) const
{
    const int top = m_rect.top + (index - m_top) * kRowHeight;
    return { m_rect.left, top, m_rect.right, top + kRowHeight };
}

int CComboBoxList::RowAt(CPoint point) const
{
    if (!m_rect.PtInRect(point))
        return -1;
    // Example: m_top 3 and a point 65 pixels down give row 3 + 2 = 5. A point past the last item
    // gives -1.
    const int row = m_top + (point.y - m_rect.top) / kRowHeight;
    return row < GetItemCount() ? row : -1;
}

void CComboBoxList::DrawControl(HDC& dc, CRect)
{
    MRender::ClipRect(dc, m_rect);
    const TextFont font = GetDrawFont();
    // One row past the visible count covers a partly shown row at the bottom, and the clip keeps
    // it inside the list.
    const int last = std::min(GetItemCount(), m_top + VisibleRows() + 1);
    for (int row = m_top; row < last; ++row) {
        const ComboItem& item = m_items[row];
        const CRect rect = RowRect(row);
        if (row == m_hot)
            MRender::DrawRoundRectange(dc, rect.left, rect.top + 1, rect.Width(), rect.Height() - 2, 4, kHotRow, 0,
                true, kHotRow);
        CRect text = rect;
        text.left += kTextInset;
        // Only colours with a nonzero alpha byte get a swatch, and the text moves right past it.
        if (item.colour >> 24) {
            const int top = rect.top + (kRowHeight - kSwatchSize) / 2;
            MRender::DrawColor(dc, { text.left, top, text.left + kSwatchSize, top + kSwatchSize }, item.colour);
            text.left += kSwatchSize + 8;
        }
        if (!item.iconFile.empty() && m_manager) {
            // The icon is looked up through the manager on every draw. If it is missing, the text
            // stays where it is.
            if (ImgResInfo* icon = m_manager->AddImgResInfo(item.iconFile, 1); icon && icon->image) {
                const int top = rect.top + (kRowHeight - icon->frameHeight) / 2;
                MRender::DrawImage(dc, icon->image, { text.left, top, text.left + icon->frameWidth, top + icon->frameHeight },
                    0, 0, icon->frameWidth, icon->frameHeight);
                text.left += icon->frameWidth + 6;
            }
        }
        text.right -= kTextInset;
        MRender::DrawTextW(dc, text, item.text, row == m_selected ? kSelectedText : m_textColor, font, AlignLeft,
            VAlignCenter, false);
    }
    MRender::RestoreClip(dc);
}

// The rows are the whole of the list; it has no child controls to draw.
int CComboBoxList::DrawSubControls(HDC&, CRect) { return 1; }

void CComboBoxList::SetHot(int index)
{
    if (index == m_hot)
        return;
    m_hot = index;
    UpdateControl();
}

int CComboBoxList::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_rect.PtInRect(point)) {
        // While a press is held, leaving the list keeps the hot row.
        if (m_pressed < 0)
            SetHot(-1);
        return 0;
    }
    SetHot(RowAt(point));
    return 1;
}

int CComboBoxList::OnControlLButtonDown(UINT, CPoint point)
{
    m_pressed = RowAt(point);
    // A press outside the list or below the last row records -1 and is not taken.
    return m_pressed >= 0;
}

int CComboBoxList::OnControlLButtonUp(UINT, CPoint point)
{
    // Every release clears the press. A click needs the press and the release on the same row.
    const int pressed = std::exchange(m_pressed, -1);
    const int row = RowAt(point);
    if (row < 0 || row != pressed)
        return 0;
    SendMessageW(MCTL_CLICKED, static_cast<WPARAM>(row), kPickSource);
    return 1;
}

int CComboBoxList::OnControlScroll(int, UINT towardsUser, CPoint point)
{
    if (!m_rect.PtInRect(point))
        return 0;
    // towardsUser scrolls one row down, otherwise one row up. The hot row is then read again,
    // because a different row is now under the pointer.
    ScrollTo(m_top + (towardsUser ? 1 : -1));
    SetHot(RowAt(point));
    return 1;
}

int CComboBoxList::OnControlKeyDown(UINT vk, UINT, UINT)
{
    const int count = GetItemCount();
    if (count == 0)
        return 0;
    // Keys move from the hot row, or from the selected one when nothing is hot. With neither, Up
    // and Down both land on row 0.
    const int from = m_hot >= 0 ? m_hot : m_selected;
    switch (vk) {
    case Ui::VK_UP:
        SetHot(std::max(0, from - 1));
        break;
    case Ui::VK_DOWN:
        SetHot(from < 0 ? 0 : std::min(count - 1, from + 1));
        break;
    case Ui::VK_HOME:
        SetHot(0);
        break;
    case Ui::VK_END:
        SetHot(count - 1);
        break;
    case Ui::VK_RETURN:
        // Enter with no hot or selected row is taken but reports nothing.
        if (from < 0)
            return 1;
        SendMessageW(MCTL_CLICKED, static_cast<WPARAM>(from), kPickSource);
        return 1;
    default:
        return 0;
    }
    KeepVisible(m_hot);
    return 1;
}

void CComboBoxList::ScrollTo(int top)
{
    // Example: 12 items and 5 visible rows allow m_top from 0 to 7. With fewer items than rows,
    // m_top stays at 0.
    top = std::clamp(top, 0, std::max(0, GetItemCount() - VisibleRows()));
    if (top == m_top)
        return;
    m_top = top;
    UpdateControl();
}

void CComboBoxList::KeepVisible(int index)
{
    if (index < 0)
        return;
    // A row above the view becomes its first row, and one below becomes its last: with 5 rows
    // visible, index 7 gives m_top 3.
    if (index < m_top)
        ScrollTo(index);
    else if (index >= m_top + VisibleRows())
        ScrollTo(index - VisibleRows() + 1);
}

int CComboBoxList::AddItem(const ComboItem& item)
{
    m_items.push_back(item);
    UpdateControl();
    return GetItemCount() - 1;
}

void CComboBoxList::DelAllItems()
{
    m_items.clear();
    // Indexes into the cleared rows would be stale, so all three go back to -1 along with the
    // scroll.
    m_selected = m_hot = m_pressed = -1;
    m_top = 0;
    UpdateControl();
}

void CComboBoxList::SetSelectItem(int index)
{
    // An index out of range clears the selection instead, and nothing scrolls.
    m_selected = index >= 0 && index < GetItemCount() ? index : -1;
    KeepVisible(m_selected);
    UpdateControl();
}

void CComboBoxList::SetTextColor(ARGB colour)
{
    m_textColor = colour;
    UpdateControl();
}

} // namespace ZKUI
