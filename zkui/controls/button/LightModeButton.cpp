/*
 * A light-mode choice inside a radio group of its own class. Three parts are laid out left to
 * right: the radio strip, the mode icon after an 8 px gap, then the title 10 px further on, 2 px
 * lower. For states 0, 3 and 7 the icon uses frame 0 and the title is grey. For every other state
 * the icon uses the frame for state 1 and the title is white.
 */
#include "zkui/controls/button/LightModeButton.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kIdleText = 0xFF808080;
constexpr ARGB kActiveText = 0xFFFFFFFF;
constexpr int kIconGap = 8;
constexpr int kTitleGap = 10;
constexpr int kTitleDrop = 2;

bool ShowsIdle(int state)
{
    return state == 0 || state == 3 || state == 7;
}
} // namespace

LightModeButton::LightModeButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible,
    BOOL enabled)
    : CRadioButton(parent, id, rect, title, visible, enabled)
{
}

// Its own class name keeps its group apart from plain radio buttons, since the group code matches
// siblings by class name.
const char* LightModeButton::GetClassNameW() const { return "LightModeButton"; }

void LightModeButton::RenderState(HDC cache, int state, CRect slot)
{
    // Without a strip the icon and title start at the slot's left edge.
    const int stripWidth = m_image ? m_image->frameWidth : 0;
    if (m_image) {
        const int top = slot.top + (slot.Height() - m_image->frameHeight) / 2;
        DrawStripFrame(cache, m_image, Box({ slot.left, top }, stripWidth, m_image->frameHeight), FrameFor(m_image, state),
            false);
    }
    const bool idle = ShowsIdle(state);
    const int iconWidth = m_icon ? m_icon->frameWidth : 0;
    if (m_icon) {
        const int top = slot.top + (slot.Height() - m_icon->frameHeight) / 2;
        DrawStripFrame(cache, m_icon, Box({ slot.left + stripWidth + kIconGap, top }, iconWidth, m_icon->frameHeight),
            idle ? 0 : FrameFor(m_icon, 1), false);
    }
    // The text rect is shifted down by kTitleDrop at both ends, so its height stays the same.
    const CRect text(slot.left + stripWidth + iconWidth + kTitleGap, slot.top + kTitleDrop, slot.right,
        slot.bottom + kTitleDrop);
    MRender::DrawTextW(cache, text, m_title, idle ? kIdleText : kActiveText, GetDrawFont(), m_align, VAlignCenter, false);
}

} // namespace ZKUI
