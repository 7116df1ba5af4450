/*
 * Builds a help button whose title doubles as its tooltip, kept in step on each title change. It
 * draws only its skin frame, centred in the slot.
 */
#include "zkui/controls/button/CHelpButton.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

CHelpButton::CHelpButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
    SetTooltip(title);
}

void CHelpButton::InitControl(PaintManager* manager)
{
    MButton::InitControl(manager);
    SetImage("img_btn_help.png", 4);
}

void CHelpButton::SetControlTitle(const std::string& title)
{
    MButton::SetControlTitle(title);
    SetTooltip(title);
}

// A release only restores the hover look; unlike CCheckButton, it sends no notice here.
void CHelpButton::OnReleaseInside(bool) { SetState(StateHot); }

void CHelpButton::RenderState(HDC cache, int state, CRect slot)
{
    // Without a skin, the button draws nothing.
    if (!m_image)
        return;
    const CPoint at = MRender::GetOriginPoint(slot, m_image->frameWidth, m_image->frameHeight, AlignCenter, VAlignCenter);
    DrawStripFrame(cache, m_image, Box(at, m_image->frameWidth, m_image->frameHeight), FrameFor(m_image, state), false);
}

} // namespace ZKUI
