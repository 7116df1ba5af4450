#pragma once

#include "zkui/controls/button/GroupMember.h"
#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A colour swatch of a group: a press checks it and unchecks the visible, enabled
// members of its group.
class ZKUI_API CColorButton : public MButton, public GroupMember {
public:
    CColorButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    int OnControlLButtonDown(UINT flags, CPoint point) override;
    void UncheckForGroup() override;

    // Ignored while disabled (the old value is returned); no notification.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    void SetColor(COLORREF colour);
    COLORREF GetColor() const { return m_colour; }
    void SetVisibleBorder(BOOL visible);

protected:
    void RenderState(HDC cache, int state, CRect slot) override;

private:
    int m_check = 0;
    COLORREF m_colour = 0;
    bool m_border = false;
};

} // namespace ZKUI
