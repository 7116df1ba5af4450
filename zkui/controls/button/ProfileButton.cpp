/*
 * Draws the profile button's face: the skin frame when an image is loaded, otherwise a flat
 * highlight on the hot and pressed states only. The title is drawn in a padded box, with the icon
 * after it. The two are centred together, and the title takes its per-state colour.
 */
#include "zkui/controls/button/ProfileButton.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kPlainHighlight = 0xFF898989;
constexpr int kTitlePadding = 10;
constexpr int kGroupMargin = 8;
constexpr int kIconGap = 6;
constexpr int kTitleTop = 2;
} // namespace

ProfileButton::ProfileButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

void ProfileButton::SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled)
{
    m_colours.Set(normal, hot, pressed, disabled);
    RepaintWithNewCache();
}

void ProfileButton::RenderState(HDC cache, int state, CRect slot)
{
    if (m_image && m_image->image)
        DrawStripFrame(cache, m_image, slot, FrameFor(m_image, state), true);
    else if (state == StateHot || state == StatePressed)
        MRender::DrawColor(cache, slot, kPlainHighlight);

    const TextFont font = GetDrawFont();
    // The title box is the text width plus fixed padding.
    const int boxWidth = MRender::GetTextBounds(font, m_title).cx + kTitlePadding;
    const int iconWidth = m_icon ? m_icon->frameWidth : 0;
    // The centring subtracts the group margin, not the icon gap. Example: a slot 200 wide with a
    // 60-pixel title (box 70) and a 16-pixel icon gives left = (200 - 70 - 16 - 8) / 2 = 53.
    const int left = slot.left + (slot.Width() - boxWidth - iconWidth - kGroupMargin) / 2;
    // The box starts a little below the slot top and runs to its bottom.
    const CRect box(left, slot.top + kTitleTop, left + boxWidth, slot.bottom);
    MRender::DrawTextW(cache, box, m_title, m_colours.For(state), font, AlignCenter, VAlignCenter, false);
    if (m_icon) {
        const int top = slot.top + (slot.Height() - m_icon->frameHeight) / 2;
        // The icon always uses frame 0, so it looks the same in every state.
        DrawStripFrame(cache, m_icon, Box({ box.right + kIconGap, top }, iconWidth, m_icon->frameHeight), 0, false);
    }
}

} // namespace ZKUI
