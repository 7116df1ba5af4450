/*
 * An icon button that draws its strip frame at natural size, centred together with up to three
 * lines of tips beneath it. With a group name, a click checks it and ResetGroupCheck unchecks the
 * visible, enabled siblings that share the class and group name. IdleState and HotState turn a
 * check or a held down state into the pressed frame, so every path that changes m_check or
 * m_downState resets m_state through them and repaints.
 */
#include "zkui/controls/button/CIconButton.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kSecondaryTip = 0xFFA0A0A0;
constexpr ARGB kDisabledText = 0xFF808080;
constexpr int kTipGap = 4;
} // namespace

CIconButton::CIconButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

const char* CIconButton::GetClassNameW() const { return "IconButton"; }

void CIconButton::OnReleaseInside(bool pressedHere)
{
    // The check is set only on a press that began here, only inside a group and only when not
    // already checked. Without a group name the click changes nothing but the look.
    if (pressedHere && !GetGroupName().empty() && !m_check) {
        m_check = 1;
        ResetGroupCheck(*this, true);
    }
    // HotState keeps the pressed frame while checked, so a checked button does not flash to the
    // hot frame on release.
    SetState(HotState());
    // A release that did not start with a press on this button updates the look but sends no
    // click.
    if (pressedHere)
        SendMessageW(MCTL_CLICKED, 0, 0);
}

void CIconButton::UncheckForGroup()
{
    m_check = 0;
    m_state = IdleState();
    RepaintWithNewCache();
}

int CIconButton::SetCheck(int check)
{
    const int old = m_check;
    if (!m_enabled)
        return old;
    m_check = check ? 1 : 0;
    // m_state is reset even when the value is unchanged; the repaint happens only on a change.
    m_state = IdleState();
    if (m_check != old) {
        // Unchecking leaves the rest of the group as it is.
        if (m_check)
            ResetGroupCheck(*this, true);
        RepaintWithNewCache();
    }
    return old;
}

void CIconButton::SetDownState(BOOL down)
{
    m_downState = down ? 1 : 0;
    // While a press is in progress the look is left to the press handling, and it picks up the new
    // value on release.
    if (m_enabled && !m_down)
        SetState(IdleState());
}

void CIconButton::SetTips(const std::string& first, const std::string& second, const std::string& third)
{
    m_tips = { first, second, third };
    RepaintWithNewCache();
}

void CIconButton::SetShowTips(BOOL show)
{
    m_showTips = show;
    RepaintWithNewCache();
}

void CIconButton::RenderState(HDC cache, int state, CRect slot)
{
    const TextFont font = GetDrawFont();
    const int lineHeight = MRender::GetTextBounds(font, "Ag").cy;
    // Only non-empty tips count, and none count while tips are hidden.
    int lines = 0;
    if (m_showTips)
        for (const std::string& tip : m_tips)
            lines += tip.empty() ? 0 : 1;
    const int tipsHeight = lines ? kTipGap + lines * lineHeight : 0;
    const int iconHeight = m_image ? m_image->frameHeight : 0;
    // Icon and tips are centred as one block. For example, a 100 px slot, a 40 px icon and two 16
    // px lines give a tips height of 4 + 32 = 36, so top is 12 below the slot top.
    const int top = slot.top + (slot.Height() - iconHeight - tipsHeight) / 2;
    if (m_image) {
        const int left = slot.left + (slot.Width() - m_image->frameWidth) / 2;
        DrawStripFrame(cache, m_image, Box({ left, top }, m_image->frameWidth, iconHeight), FrameFor(m_image, state), false);
    }
    if (!lines)
        return;
    // Under the icon unless the program placed the tips itself.
    const CRect area = m_textRect.IsRectEmpty() ? CRect(slot.left, top + iconHeight + kTipGap, slot.right, slot.bottom)
                                                : TitleRect(slot);
    int y = area.top;
    for (size_t i = 0; i < m_tips.size(); ++i) {
        if (m_tips[i].empty())
            continue;
        // The index counts all three slots, so only the tip in the first slot takes the text
        // colour. A second tip drawn under an empty first one is grey.
        const ARGB colour = state == StateDisabled ? kDisabledText : (i == 0 ? m_textColor : kSecondaryTip);
        MRender::DrawTextW(cache, CRect(area.left, y, area.right, y + lineHeight), m_tips[i], colour, font, AlignCenter,
            VAlignCenter, false);
        y += lineHeight;
    }
}

} // namespace ZKUI
