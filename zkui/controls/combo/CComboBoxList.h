#pragma once

#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/combo/ComboItem.h"

#include <vector>

namespace ZKUI {

// The rows of an open combo box: 30 pixels each, the row under the pointer hot, the
// wheel and the arrow keys move through them. Releasing the press on a row (or Enter
// on the hot row) reports MCTL_CLICKED with the row in wParam and kPickSource in
// lParam.
class ZKUI_API CComboBoxList : public MPanel {
public:
    static constexpr int kRowHeight = 30;
    static constexpr LPARAM kPickSource = 19;

    CComboBoxList(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    int DrawSubControls(HDC& dc, CRect clip) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    int OnControlScroll(int bar, UINT towardsUser, CPoint point) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;

    int AddItem(const ComboItem& item);
    void DelAllItems();
    // Marks the selected row and scrolls it into view.
    void SetSelectItem(int index);
    int GetSelectItem() const { return m_selected; }
    int GetHotItem() const { return m_hot; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Height of all rows.
    int GetListHeight() const { return GetItemCount() * kRowHeight; }
    int GetTopRow() const { return m_top; }
    void SetTextColor(ARGB colour) override;

    // The row at a point, -1 for none.
    int RowAt(CPoint point) const;
    CRect RowRect(int index) const;

private:
    int VisibleRows() const;
    void ScrollTo(int top);
    void KeepVisible(int index);
    void SetHot(int index);

    std::vector<ComboItem> m_items;
    int m_selected = -1;
    int m_hot = -1;
    int m_pressed = -1;
    int m_top = 0;
};

} // namespace ZKUI
