#pragma once

#include "zkui/controls/base/MControlFont.h"
#include "zkui/controls/combo/ComboItem.h"

#include <mutex>
#include <vector>

namespace ZKUI {

class ComboDropDown;

// A drop-down selector: the selected item's text is its title; a click opens the
// items in a pop-up window below it, and picking one selects it and reports
// MCTL_CLICKED (index, 0). With the focus, the arrow keys step through the items and
// report the same way; Enter, Space, F4 or Alt+Down open the list.
class ZKUI_API MComboBox : public MControlFont {
public:
    enum State { StateNormal = 0, StateHot = 1, StatePressed = 2 };
    // What a release inside asks of the combo itself: open the list.
    static constexpr UINT kOpenRequest = 9;

    MComboBox(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);
    ~MComboBox() override;

    const char* GetClassNameW() const override;
    void DrawControl(HDC& dc, CRect clip) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    int OnControlMouseMove(UINT flags, CPoint point) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;
    void SetControlEnabled(BOOL enabled) override;

    int AddItem(const std::string& text, int32_t data = 0, const std::string& iconFile = {}, ARGB colour = 0);
    int InsertItem(int index, const std::string& text, int32_t data = 0, const std::string& iconFile = {},
        ARGB colour = 0);
    int SetCurSel(int index);
    int GetCurSel() const;
    int32_t GetCurData() const;
    int32_t GetItemData(int index) const;
    void SetItemData(int index, int32_t data);
    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& text);
    int FindData(int32_t data) const;
    int SelectData(int32_t data);
    void DeleteItem(int index);
    void DelAllItems();
    int GetItemCount() const;

    int SetBackImage(const std::string& file, int frames = 1);
    int SetBackImage(UINT resourceId, const char* type, int frames = 1);
    void SetShowModeMID(int left, int top, int right, int bottom);
    void SetTextRect(CRect rect);
    CRect GetTextRect() const;
    void SetScrollResID(UINT vertical, UINT horizontal) { m_scrollV = vertical, m_scrollH = horizontal; }
    int GetState() const { return m_state; }

    // Opens the list below the control (above it when the screen ends first).
    void OpenDropDown();
    void CloseDropDown();
    bool IsDropped() const { return m_dropDown != nullptr; }
    ComboDropDown* GetDropDown() const { return m_dropDown; }

protected:
    // A pick from the list or the keys: select, report, repaint.
    void Pick(int index);
    void SetState(int state);
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(m_items.size()); }

    mutable std::recursive_mutex m_itemLock;
    std::vector<ComboItem> m_items;
    int m_selected = -1;
    int m_state = StateNormal;
    bool m_down = false;
    ImgResInfo* m_back = nullptr;
    CRect m_backInsets { 4, 4, 35, 4 };
    CRect m_textRect;
    UINT m_scrollV = 0;
    UINT m_scrollH = 0;
    ComboDropDown* m_dropDown = nullptr;
};

} // namespace ZKUI
