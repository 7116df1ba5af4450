#pragma once

#include "zkui/controls/list/ZKListBox.h"

#include <string>

namespace ZKUI {

// The recorded steps of a macro: unfilled rows of 30 pixels with an image-list icon in
// a column at the left. The hot and the selected row show their text in a second
// colour. The user reorders the steps by dragging a row to another place; the list
// then raises MCTL_ITEMMOVED (old index, new index).
class ZKUI_API CRecordList : public ZKListBox {
public:
    CRecordList(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // The colour of the hot and the selected row's text.
    void SetSelectTextColor(ARGB colour);
    ARGB GetSelectTextColor() const { return m_selectTextColour; }
    // Moves the row at from so that it ends up at index to; 0 for an invalid index.
    int MoveItem(int from, int to);
    // The row a drag would drop on now, -1 while no row is dragged.
    int GetDropRow() const { return m_dragging ? m_dropRow : -1; }

protected:
    void DrawRow(HDC dc, int index, const ListItem& item, CRect rect) override;
    CRect EditRect(CRect row) const override;

private:
    void EndDrag();

    ARGB m_selectTextColour = 0xFEFFFFFF;
    int m_dragFrom = -1;
    int m_dragStartY = 0;
    int m_dropRow = -1;
    bool m_dragging = false;
};

} // namespace ZKUI
