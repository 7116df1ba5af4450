/*
 * Draws a check button as its title alone, coloured from a per-state table. InitControl calls
 * MButton's setup directly, skipping CCheckButton's.
 */
#include "zkui/controls/button/TextCheckButton.h"

#include "zkui/render/MRender.h"

namespace ZKUI {

TextCheckButton::TextCheckButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible,
    BOOL enabled)
    : CCheckButton(parent, id, rect, title, visible, enabled)
{
}

// No indicator strip: the title alone shows the value.
void TextCheckButton::InitControl(PaintManager* manager) { MButton::InitControl(manager); }

void TextCheckButton::SetTextButtonColor(ARGB normal, ARGB hot, ARGB pressed, ARGB disabled)
{
    m_colours.Set(normal, hot, pressed, disabled);
    RepaintWithNewCache();
}

void TextCheckButton::RenderState(HDC cache, int state, CRect slot)
{
    // States from 4 up fold back with modulo four, so state 6 takes the pressed colour. State 4,
    // the checked button at rest, takes the hot colour instead.
    const ARGB colour = m_colours.For(state == StateNormal + 4 ? StateHot : state % 4);
    // The title fills the whole slot and follows m_align.
    MRender::DrawTextW(cache, slot, m_title, colour, GetDrawFont(), m_align, VAlignCenter, false);
}

} // namespace ZKUI
