/*
 * A tab-like group choice that handles release and keyboard input itself. Checking by release, key
 * or SetCheck calls ResetGroupCheck with onlyActive set, so only visible, enabled siblings of the
 * same class and group are unchecked. IdleState and HotState map a check to the pressed frame, and
 * the frame is stretched over the whole slot with the title centred on it.
 */
#include "zkui/controls/button/CSelectButton.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kDisabledText = 0xFF808080;
constexpr int kCorner = 6;
} // namespace

CSelectButton::CSelectButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
    m_frameCorner = kCorner;
}

const char* CSelectButton::GetClassNameW() const { return "RadioButtonEx"; }

void CSelectButton::InitControl(PaintManager* manager)
{
    MButton::InitControl(manager);
    SetImage("img_tab_button.png", 4);
}

int CSelectButton::OnControlLButtonUp(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    // m_down is cleared on every release handled while enabled, so a later release without a new
    // press cannot click.
    const bool pressedHere = m_down;
    m_down = false;
    if (!m_rect.PtInRect(point)) {
        // The checked look comes back with the next pointer move.
        SetState(StateNormal);
        return 0;
    }
    if (pressedHere) {
        m_check = 1;
        ResetGroupCheck(*this, true);
        SetState(StateHot);
        // The click is sent after the group is updated, so a parent reading the siblings sees the
        // new choice.
        SendMessageW(MCTL_CLICKED, 0, 0);
    } else {
        SetState(StateHot);
    }
    return 1;
}

int CSelectButton::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    const bool shortcut = MButton::OnControlKeyDown(vk, repeat, modifier);
    // Space counts only while focused and with no modifier held.
    const bool space = vk == Platform::Ui::VK_SPACE && modifier == 0 && m_focused;
    if (!shortcut && !space)
        return 0;
    if (m_enabled) {
        // A key on an already checked button skips the group reset but still sends the
        // notification.
        const bool wasChecked = m_check;
        m_check = 1;
        SetState(StatePressed);
        if (!wasChecked)
            ResetGroupCheck(*this, true);
    }
    // The notification goes out whether or not the button is enabled, and carries the current
    // check in lParam.
    SendMessageW(MCTL_CHECKCHANGED, 0, m_check);
    return 1;
}

void CSelectButton::UncheckForGroup()
{
    m_check = 0;
    m_state = StateNormal;
    RepaintWithNewCache();
}

int CSelectButton::SetCheck(int check)
{
    const int old = m_check;
    if (!m_enabled)
        return old;
    m_check = check ? 1 : 0;
    m_state = IdleState();
    if (m_check != old) {
        // A change in either direction runs the group reset.
        ResetGroupCheck(*this, true);
        RepaintWithNewCache();
    }
    return old;
}

void CSelectButton::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    // Unlike SetCheck, this also applies while disabled and keeps the disabled look.
    m_state = m_enabled ? IdleState() : StateDisabled;
    RepaintWithNewCache();
}

void CSelectButton::RenderState(HDC cache, int state, CRect slot)
{
    // The frame fills the whole slot rather than its natural size.
    DrawStripFrame(cache, m_image, slot, FrameFor(m_image, state), true);
    MRender::DrawTextW(cache, slot, m_title, state == StateDisabled ? kDisabledText : m_textColor, GetDrawFont(),
        AlignCenter, VAlignCenter, false);
}

} // namespace ZKUI
