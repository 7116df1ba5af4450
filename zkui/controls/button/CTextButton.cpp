/*
 * A text button: the title alone, left-aligned and vertically centred, in the colour m_colours
 * gives for the state being drawn.
 */
#include "zkui/controls/button/CTextButton.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

CTextButton::CTextButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

void CTextButton::SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled)
{
    // The cached state images are rebuilt so the new colours show at once.
    m_colours.Set(normal, hot, pressed, disabled);
    RepaintWithNewCache();
}

void CTextButton::RenderState(HDC cache, int state, CRect slot)
{
    MRender::DrawTextW(cache, slot, m_title, m_colours.For(state), GetDrawFont(), AlignLeft, VAlignCenter, false);
}

} // namespace ZKUI
