/*
 * An image button that draws its skin frame at natural size from the slot's top-left corner, with
 * an optional icon frame centred over it and nudged 2 px right and 4 px up. When the balloon mode
 * is not off, mouse moves pass the title to the paint manager's tooltip while the button is hot.
 */
#include "zkui/controls/button/CImageButton.h"

#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr int kIconShiftX = 2;
constexpr int kIconShiftY = -4;
} // namespace

CImageButton::CImageButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

int CImageButton::OnControlMouseMove(UINT flags, CPoint point)
{
    // The hot state is sampled before and after the base handler so the tooltip is touched only on
    // a transition.
    const int wasHot = m_state == StateHot;
    const int result = MButton::OnControlMouseMove(flags, point);
    const bool hot = m_state == StateHot;
    // The balloon tip belongs to the tooltip machinery; the title goes there while hot.
    if (m_balloonMode != BalloonOff && m_manager && hot != static_cast<bool>(wasHot)) {
        if (hot)
            m_manager->SetTooltip(m_title, m_rect);
        else
            m_manager->SetTooltip(std::string(), m_rect);
    }
    return result;
}

void CImageButton::RenderState(HDC cache, int state, CRect slot)
{
    if (m_image)
        DrawStripFrame(cache, m_image, Box(slot.TopLeft(), m_image->frameWidth, m_image->frameHeight),
            FrameFor(m_image, state), false);
    if (m_icon) {
        // The icon is centred in the slot before the fixed shift is applied.
        CPoint at = MRender::GetOriginPoint(slot, m_icon->frameWidth, m_icon->frameHeight, AlignCenter, VAlignCenter);
        at.x += kIconShiftX;
        at.y += kIconShiftY;
        DrawStripFrame(cache, m_icon, Box(at, m_icon->frameWidth, m_icon->frameHeight), FrameFor(m_icon, state), false);
    }
}

} // namespace ZKUI
