/*
 * Draws and drives the macro step list: each row gets an icon column and text coloured by its hot
 * or selected state, and a left press that then moves vertically past a threshold becomes a drag
 * that reorders rows. The press records the origin row, each move updates the drop row and its
 * mark, and the release moves the item and sends MCTL_ITEMMOVED when it lands on another row
 * within the list's width. EndDrag clears the drag state on every release.
 */
#include "zkui/controls/list/CRecordList.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <cstdlib>

namespace ZKUI {
namespace {

// Width of the icon column; row text and the edit box start after it.
constexpr int kIconColumn = 30;
// A press that moves less than this stays a click.
constexpr int kDragThreshold = 4;
constexpr ARGB kDropMark = 0xFF39A5FF;

} // namespace

CRecordList::CRecordList(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : ZKListBox(parent, id, rect, title, visible, enabled)
{
    m_textColor = 0xFEFFFFFF;
    SetItemHeight(30);
}

const char* CRecordList::GetClassNameW() const { return "CRecordList"; }

void CRecordList::SetSelectTextColor(ARGB colour)
{
    m_selectTextColour = colour;
    Repaint();
}

// A row from top 100 to bottom 130 gives an edit box from 104 to 126, right of the icons.
CRect CRecordList::EditRect(CRect row) const { return { row.left + kIconColumn, row.top + 4, row.right, row.bottom - 4 }; }

void CRecordList::DrawRow(HDC dc, int index, const ListItem& item, CRect rect)
{
    DrawImageListIcon(dc, item, { rect.left, rect.top, rect.left + kIconColumn, rect.bottom });
    const ARGB colour = index == m_hotRow || index == m_curSel ? m_selectTextColour : m_textColor;
    if (index != m_editRow)
        DrawRowText(dc, item, { rect.left + kIconColumn, rect.top, rect.right, rect.bottom }, colour);
    if (m_dragging && index == m_dropRow && m_dropRow != m_dragFrom) {
        // The mark shows the edge the row will be put against.
        const int y = m_dropRow < m_dragFrom ? rect.top : rect.bottom - 2;
        MRender::DrawColor(dc, { rect.left, y, rect.right, y + 2 }, kDropMark);
    }
}

int CRecordList::OnControlLButtonDown(UINT flags, CPoint point)
{
    const int result = ZKListBox::OnControlLButtonDown(flags, point);
    // -1 when the press misses every row; later moves then go to the base list.
    m_dragFrom = RowAt(point);
    m_dragStartY = point.y;
    m_dropRow = m_dragFrom;
    m_dragging = false;
    return result;
}

int CRecordList::OnControlMouseMove(UINT flags, CPoint point)
{
    if (!m_pressed || m_dragFrom < 0)
        return ZKListBox::OnControlMouseMove(flags, point);
    // Pressed at y 100 and moved to 103, the press is still a click.
    if (!m_dragging && std::abs(point.y - m_dragStartY) < kDragThreshold)
        return 1;
    m_dragging = true;
    // Above or below the list the row goes to the first or the last place.
    const int count = GetItemCount();
    // The list's left edge is tested, so a pointer beside the list still finds the row at its
    // height; past the last row RowAt gives -1.
    int row = point.y < m_rect.top ? 0 : RowAt({ m_rect.left, point.y });
    if (row < 0)
        row = count - 1;
    if (row != m_dropRow) {
        m_dropRow = row;
        ScrollIntoView(row);
        Repaint();
    }
    return 1;
}

int CRecordList::OnControlLButtonUp(UINT, CPoint point)
{
    // A release beside the list cancels the drag.
    const bool dropped = m_dragging && m_dropRow >= 0 && m_dropRow != m_dragFrom && point.x >= m_rect.left
        && point.x < m_rect.right;
    // Copied first because EndDrag resets both.
    const int from = m_dragFrom, to = m_dropRow;
    EndDrag();
    if (!dropped)
        return 0;
    MoveItem(from, to);
    m_curSel = to;
    SendMessageW(MCTL_ITEMMOVED, static_cast<WPARAM>(from), to);
    return 1;
}

void CRecordList::EndDrag()
{
    const bool wasDragging = m_dragging;
    m_dragging = false;
    m_dragFrom = -1;
    m_dropRow = -1;
    if (wasDragging)
        Repaint();
}

int CRecordList::MoveItem(int from, int to)
{
    {
        std::lock_guard lock(m_itemLock);
        const int count = static_cast<int>(m_items.size());
        if (from < 0 || to < 0 || from >= count || to >= count)
            return 0;
        // From 2 to 5: the erase shifts old rows 3 to 5 up one, and the insert at 5 puts the row
        // after old row 5.
        ListItem moved = std::move(m_items[from]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(moved));
    }
    Repaint();
    return 1;
}

} // namespace ZKUI
