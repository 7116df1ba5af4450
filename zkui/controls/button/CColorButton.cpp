/*
 * Draws a colour swatch that belongs to a group: it fills its box with the stored colour and marks
 * disabled, hover, border and checked with outlines. A press checks it at once, before release,
 * and ResetGroupCheck has the other members uncheck through UncheckForGroup.
 */
#include "zkui/controls/button/CColorButton.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

namespace ZKUI {

namespace {
constexpr ARGB kHotBorder = 0xFE3CAF36;
constexpr ARGB kCheckedBorder = 0xFF00FFFF;
constexpr ARGB kDisabledBorder = 0xFE808080;

ARGB Opaque(COLORREF colour)
{
    // COLORREF keeps red in the low byte, while ARGB keeps blue there, so red and blue are swapped
    // and alpha is set to 0xFF: 0x000000FF becomes 0xFFFF0000.
    return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
} // namespace

CColorButton::CColorButton(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

const char* CColorButton::GetClassNameW() const { return "ColorButton"; }

int CColorButton::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_down = true;
    // The cache is renewed only if the value actually changed.
    const bool wasChecked = m_check;
    m_check = 1;
    ResetGroupCheck(*this, true);
    SetState(StatePressed);
    if (!wasChecked)
        RepaintWithNewCache();
    SendMessageW(MCTL_PRESSED, 0, 0);
    return 1;
}

void CColorButton::UncheckForGroup()
{
    m_check = 0;
    m_state = StateNormal;
    RepaintWithNewCache();
}

int CColorButton::SetCheck(int check)
{
    const int old = m_check;
    if (!m_enabled)
        return old;
    m_check = check ? 1 : 0;
    // The checked value is shown as the pressed state.
    m_state = m_check ? StatePressed : StateNormal;
    // Only a real change touches the group and repaints.
    if (m_check != old) {
        ResetGroupCheck(*this, true);
        RepaintWithNewCache();
    }
    return old;
}

void CColorButton::SetColor(COLORREF colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    RepaintWithNewCache();
}

void CColorButton::SetVisibleBorder(BOOL visible)
{
    m_border = visible;
    RepaintWithNewCache();
}

void CColorButton::RenderState(HDC cache, int state, CRect slot)
{
    MRender::DrawColor(cache, slot, Opaque(m_colour));
    // Disabled gets the kDisabledBorder outline; hover, or idle with the border switched on, gets
    // kHotBorder.
    if (state == StateDisabled)
        MRender::DrawRectangle(cache, slot, kDisabledBorder);
    else if (state == StateHot || (state == StateNormal && m_border))
        MRender::DrawRectangle(cache, slot, kHotBorder);
    // The checked mark is a 2-pixel outline one pixel inside the swatch and is hidden while
    // disabled.
    if (m_check && state != StateDisabled) {
        CRect inset = slot;
        inset.DeflateRect(1, 1);
        MRender::DrawRectangle(cache, inset, kCheckedBorder, 2);
    }
}

} // namespace ZKUI
