#pragma once

#include "zkui/controls/button/MButton.h"

namespace ZKUI {

// A two-valued button: eight states, the four button states unchecked (0-3) and the
// same four checked (4-7). A click toggles it; radio-like subclasses only ever check.
class ZKUI_API CCheckButton : public MButton {
public:
    CCheckButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    void InitControl(PaintManager* manager) override;
    int OnControlKeyDown(UINT vk, UINT repeat, UINT modifier) override;

    // From the program: ignored while disabled (the old value is returned); no
    // notification.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Value and look even while disabled; the group is left alone.
    void SetControlCheck(int check);

protected:
    bool ReportsPress() const override { return false; }
    int PressedState() const override { return Checked(StatePressed); }
    int StateCount() const override { return 8; }
    void RenderState(HDC cache, int state, CRect slot) override;
    void OnReleaseInside(bool pressedHere) override;
    int IdleState() const override { return Checked(StateNormal); }
    int HotState() const override { return Checked(StateHot); }
    int DisabledState() const override { return Checked(StateDisabled); }
    // What a click or the keyboard does to the value.
    virtual void ApplyUserCheck();
    // Called after the program or the user checked the button.
    virtual void AfterChecked() {}
    int Checked(int state) const { return state + (m_check ? 4 : 0); }
    // The title's left edge in a slot.
    int TitleLeft(CRect slot) const;

    int m_check = 0;
};

} // namespace ZKUI
