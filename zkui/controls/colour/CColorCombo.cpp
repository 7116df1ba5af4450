/*
 * Draws a colour drop-down without a skin. Each state gets a rounded face with a fill from a
 * four-entry table, the chosen colour as an inset swatch, and a chevron. The colour and the open
 * flag are baked into every cached state. Their setters therefore re-render the cache, and only
 * when the value actually changes.
 */
#include "zkui/controls/colour/CColorCombo.h"

#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {
namespace {
constexpr int kRadius = 4;
constexpr int kPadding = 5;
constexpr int kArrowWidth = 16;
constexpr ARGB kFaces[] = { 0xFF2A2D37, 0xFF343846, 0xFF1F2129, 0xFF2A2D37 };
constexpr ARGB kHairline = 0xFF3A3D4A;
constexpr ARGB kArrow = 0xFFA0A0A0;
constexpr ARGB kArrowDisabled = 0xFF808080;
} // namespace

CColorCombo::CColorCombo(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MButton(parent, id, rect, title, visible, enabled)
{
}

const char* CColorCombo::GetClassNameW() const { return "CColorCombo"; }

void CColorCombo::SetAreaColor(COLORREF colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    RepaintWithNewCache();
}

void CColorCombo::SetIsOpen(BOOL open)
{
    // Casting BOOL to bool makes any nonzero value compare equal to true.
    if (static_cast<bool>(open) == m_open)
        return;
    m_open = open;
    RepaintWithNewCache();
}

void CColorCombo::RenderState(HDC cache, int state, CRect slot)
{
    // The clamp keeps an unexpected state inside the four-entry table.
    const ARGB face = kFaces[std::clamp(state, 0, 3)];
    MRender::DrawRoundRectange(cache, slot.left, slot.top, slot.Width(), slot.Height(), kRadius, kHairline, 1, true, face);
    // The swatch is inset by the padding on every side and stops short of the arrow column on the
    // right.
    const CRect swatch(slot.left + kPadding, slot.top + kPadding, slot.right - kArrowWidth - kPadding, slot.bottom - kPadding);
    // A disabled combo passes 0x80 instead of 0xFF when converting the swatch colour.
    MRender::DrawColor(cache, swatch, ArgbFromColorRef(m_colour, state == StateDisabled ? 0x80 : 0xFF));
    // A chevron pointing down while closed and up while the list is open.
    const int cx = slot.right - kArrowWidth / 2 - kPadding / 2;
    const int cy = slot.top + slot.Height() / 2;
    // When closed, the arms sit 2 pixels above cy and the tip 2 below, so the chevron points down.
    // When open, the sign flips.
    const int rise = m_open ? -2 : 2;
    const ARGB arrow = state == StateDisabled ? kArrowDisabled : kArrow;
    // Each arm spans 4 pixels horizontally from the tip, drawn 2 pixels thick.
    MRender::DrawLine(cache, { cx - 4, cy - rise }, { cx, cy + rise }, arrow, 2);
    MRender::DrawLine(cache, { cx, cy + rise }, { cx + 4, cy - rise }, arrow, 2);
}

} // namespace ZKUI
