#pragma once

#include "zkui/controls/button/GroupMember.h"
#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A tab-like choice of a group: the pressed look doubles as the checked look. Checking
// it unchecks only the visible, enabled members of its group.
class ZKUI_API CSelectButton : public MButton, public GroupMember {
public:
    CSelectButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void InitControl(PaintManager* manager) override;
    int OnControlLButtonUp(UINT flags, CPoint point) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;
    void UncheckForGroup() override;

    // Ignored while disabled (the old value is returned); no notification.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Value and look even while disabled; the group is left alone.
    void SetControlCheck(int check);

protected:
    bool ReportsPress() const override { return false; }
    void RenderState(HDC cache, int state, CRect slot) override;
    int IdleState() const override { return m_check ? StatePressed : StateNormal; }
    int HotState() const override { return m_check ? StatePressed : StateHot; }

private:
    int m_check = 0;
};

} // namespace ZKUI
