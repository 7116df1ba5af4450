#pragma once

#include "zkui/controls/base/MControlFont.h"

#include <string>
#include <vector>

namespace ZKUI {

// A row of tab headers of equal width, each an optional icon and a text on the skin
// strip's frame of its state (normal, hot, pressed or selected, disabled). A click on
// a header selects it and reports MCTL_TABCLICKED (index, 0); selecting from the
// program reports MCTL_PRESSED (index, 0).
class ZKUI_API MTabCtrl : public MControlFont {
public:
    MTabCtrl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;

    // Appends a header; icon is a skin file of two frames (idle, selected) or empty.
    // Returns its index.
    int AddItem(const std::string& text, const std::string& icon = {});
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    std::string GetItemText(int index) const;
    // Selects a header and reports MCTL_PRESSED (index, 0); an index out of range
    // changes nothing.
    void SetSelectItem(int index);
    int GetSelectItem() const { return m_selected; }
    // The header under a point (window coordinates), -1 for none.
    int HitTest(CPoint point) const;
    CRect GetItemRect(int index) const;

private:
    struct Item {
        std::string text;
        ImgResInfo* icon = nullptr;
    };
    int StateOf(int index) const;
    void SetHot(int index);

    std::vector<Item> m_items;
    int m_selected = -1;
    int m_hot = -1;
    int m_pressed = -1;
};

} // namespace ZKUI
