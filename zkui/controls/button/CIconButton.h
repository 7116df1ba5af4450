#pragma once

#include "zkui/controls/button/GroupMember.h"
#include "zkui/controls/button/MButton.h"

#include <array>

namespace ZKUI {

// An icon strip (four state frames) drawn at its natural size, centred above up to
// three lines of tips text. With a group name it is one choice of a group: a click
// checks it and unchecks the visible, enabled members; without one it is a plain push
// button. The checked look is the pressed frame.
class ZKUI_API CIconButton : public MButton, public GroupMember {
public:
    CIconButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled);

    const char* GetClassNameW() const override;
    void UncheckForGroup() override;

    // Ignored while disabled (the old value is returned); no notification.
    int SetCheck(int check);
    int GetCheck() const { return m_check; }
    // Holds the pressed look (for instance while a menu the button opened is showing)
    // without changing the check.
    void SetDownState(BOOL down);
    int GetDownState() const { return m_downState; }
    void SetTips(const std::string& first, const std::string& second, const std::string& third);
    void SetShowTips(BOOL show);

protected:
    void OnReleaseInside(bool pressedHere) override;
    void RenderState(HDC cache, int state, CRect slot) override;
    int IdleState() const override { return m_check || m_downState ? StatePressed : StateNormal; }
    int HotState() const override { return m_check || m_downState ? StatePressed : StateHot; }

private:
    int m_check = 0;
    int m_downState = 0;
    bool m_showTips = false;
    std::array<std::string, 3> m_tips;
};

} // namespace ZKUI
