/*
 * Builds the toggling and drawing of a check button on top of MButton's states: the state index is
 * the button state plus 4 when checked, so one eight-frame strip holds both looks. A release
 * inside after a press here, a shortcut, or Space flips the value through ApplyUserCheck, which
 * subclasses can override. Program calls set the value directly and send nothing.
 */
#include "zkui/controls/button/CCheckButton.h"

#include "platform/ui/VirtualKeys.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kDisabledText = 0xFE808080;
constexpr int kTitleGap = 8;
} // namespace

CCheckButton::CCheckButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
    m_imageCount = 8;
}

void CCheckButton::InitControl(PaintManager* manager)
{
    MButton::InitControl(manager);
    SetImage("btn_checkbox.png", 8);
}

void CCheckButton::OnReleaseInside(bool pressedHere)
{
    if (!pressedHere) {
        // A release after a press that started elsewhere only restores the hover look.
        SetState(HotState());
        return;
    }
    ApplyUserCheck();
    // The state is set after the value changed, so HotState already carries the new +4 offset.
    m_state = HotState();
    RepaintWithNewCache();
    // A click sends MCTL_CLICKED, while the keyboard path sends MCTL_CHECKCHANGED with the value.
    SendMessageW(MCTL_CLICKED, 0, 0);
}

int CCheckButton::OnControlKeyDown(UINT vk, UINT repeat, UINT modifier)
{
    const bool shortcut = MButton::OnControlKeyDown(vk, repeat, modifier);
    // Space counts only with no modifier held and while the button has focus.
    const bool space = vk == Platform::Ui::VK_SPACE && modifier == 0 && m_focused;
    if (!shortcut && !space)
        return 0;
    // A disabled button still swallows the key.
    if (!m_enabled)
        return 1;
    ApplyUserCheck();
    m_state = IdleState();
    RepaintWithNewCache();
    SendMessageW(MCTL_CHECKCHANGED, 0, m_check);
    return 1;
}

void CCheckButton::ApplyUserCheck() { m_check = !m_check; }

int CCheckButton::SetCheck(int check)
{
    const int old = m_check;
    if (!m_enabled)
        return old;
    m_check = check ? 1 : 0;
    m_state = IdleState();
    // AfterChecked runs on every check, even when the button was already checked.
    if (m_check)
        AfterChecked();
    if (m_check != old)
        RepaintWithNewCache();
    return old;
}

void CCheckButton::SetControlCheck(int check)
{
    m_check = check ? 1 : 0;
    m_state = m_enabled ? IdleState() : DisabledState();
    RepaintWithNewCache();
}

int CCheckButton::TitleLeft(CRect slot) const
{
    // With a 16-pixel frame and a slot starting at x 10, the title starts at 34.
    return slot.left + (m_image ? m_image->frameWidth + kTitleGap : 0);
}

void CCheckButton::RenderState(HDC cache, int state, CRect slot)
{
    if (m_image) {
        const int top = slot.top + (slot.Height() - m_image->frameHeight) / 2;
        DrawStripFrame(cache, m_image, Box({ slot.left, top }, m_image->frameWidth, m_image->frameHeight),
            FrameFor(m_image, state), false);
    }
    const CRect text(TitleLeft(slot), slot.top, slot.right, slot.bottom);
    // Both disabled states, unchecked (StateDisabled) and checked (StateDisabled + 4), draw
    // kDisabledText.
    const bool disabled = state == StateDisabled || state == StateDisabled + 4;
    MRender::DrawTextW(cache, text, m_title, disabled ? kDisabledText : m_textColor, GetDrawFont(), AlignLeft, VAlignCenter, false);
}

} // namespace ZKUI
