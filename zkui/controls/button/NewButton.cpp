/*
 * Draws the skin frame for each state the way MButton does, then places the icon and the title as
 * one horizontally centred group. The group's width is the icon width plus a gap plus the title
 * width. The title colour comes from a per-state table that SetTextButtonColor replaces and
 * re-renders.
 */
#include "zkui/controls/button/NewButton.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr int kIconGap = 6;
}

NewButton::NewButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

void NewButton::SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled)
{
    m_colours.Set(normal, hot, pressed, disabled);
    RepaintWithNewCache();
}

void NewButton::RenderState(HDC cache, int state, CRect slot)
{
    DrawStripFrame(cache, m_image, slot, FrameFor(m_image, state), true);
    CRect area = TitleRect(slot);
    if (state == StatePressed)
        area.OffsetRect(1, 1);
    const TextFont font = GetDrawFont();
    // An empty title is not measured and adds nothing to the group.
    const int textWidth = m_title.empty() ? 0 : MRender::GetTextBounds(font, m_title).cx;
    const int iconWidth = m_icon ? m_icon->frameWidth : 0;
    // The gap is counted only when both an icon and a title are present.
    const int gap = iconWidth && textWidth ? kIconGap : 0;
    // Example: an area 100 wide with a 16-pixel icon and a 40-pixel title gives a group of 62,
    // which starts 19 pixels in. A group wider than the area starts left of it.
    int left = area.left + (area.Width() - iconWidth - gap - textWidth) / 2;
    if (m_icon) {
        const int top = area.top + (area.Height() - m_icon->frameHeight) / 2;
        DrawStripFrame(cache, m_icon, Box({ left, top }, iconWidth, m_icon->frameHeight), FrameFor(m_icon, state), false);
        left += iconWidth + gap;
    }
    // The title runs from the icon's right edge and is drawn left-aligned so it stays beside the
    // icon.
    const CRect text(left, area.top, area.right, area.bottom);
    MRender::DrawTextW(cache, text, m_title, m_colours.For(state), font, AlignLeft, VAlignCenter, false);
}

} // namespace ZKUI
