#pragma once

#include "zkui/controls/base/MPanel.h"
#include "zkui/controls/button/GroupMember.h"

namespace ZKUI {

class CCheckButton;
class CColorButton;

// A selectable tile showing one DPI level of a mouse: its value, a check box (whether
// the level is in use) and a swatch of the level's colour. Selecting a tile deselects
// the other tiles of its group. The children's events are raised again in the tile's
// name (lParam 1 for the check box, 2 for the swatch) before they pass on unchanged.
class ZKUI_API DPIControl : public MPanel, public GroupMember {
public:
    static constexpr UINT kCheckBoxId = 30;
    static constexpr UINT kSwatchId = 31;
    // Notifications about the tile itself carry this lParam.
    static constexpr LPARAM kTileEvent = 3;
    static constexpr LPARAM kCheckBoxEvent = 1;
    static constexpr LPARAM kSwatchEvent = 2;

    DPIControl(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    LRESULT OnMessage(UINT id, UINT code, WPARAM wParam, LPARAM lParam) override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    void UncheckForGroup() override;

    // Selects (and deselects the rest of the group) or deselects the tile; no notification.
    void SetCheck(int check);
    int GetCheck() const { return m_check; }
    // The check box: whether the level is in use.
    void SetCheckState(int state);
    int GetCheckState() const;
    void SetDPIValue(int value);
    int GetDPIValue() const { return m_value; }
    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    // Deselects every other tile of the group.
    void ResetGroupCheck();
    // The part of the tile that a press selects: all but the margins around the children.
    CRect GetPressRect() const;

private:
    void PlaceChildren();

    int m_check = 0;
    int m_value = 500;
    COLORREF m_colour = 0x0000FF;
    bool m_down = false;
    CCheckButton* m_checkBox = nullptr;
    CColorButton* m_swatch = nullptr;
};

} // namespace ZKUI
