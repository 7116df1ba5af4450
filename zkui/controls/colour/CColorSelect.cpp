/*
 * Shows a row of colour swatches with one of them selected. Swatch geometry is computed from
 * m_rect on each call by SwatchRect, and both drawing and hit-testing use it, so they always
 * agree. m_index stays inside the list when the list is not empty. A click reports the swatch's
 * colour even when that swatch was already selected.
 */
#include "zkui/controls/colour/CColorSelect.h"

#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {
namespace {
constexpr int kGap = 6;
constexpr int kRadius = 4;
constexpr ARGB kSelectedRing = 0xFF39A5FF;
constexpr ARGB kHairline = 0xFF3A3D4A;
// The light colours of the keyboard's own presets: red, orange, yellow, green, cyan,
// blue, purple, white.
const std::vector<COLORREF> kPresets { 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00A0, 0xFFFFFF };
} // namespace

CColorSelect::CColorSelect(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled), m_colours(kPresets)
{
}

const char* CColorSelect::GetClassNameW() const { return "CColorSelect"; }

CRect CColorSelect::SwatchRect(int index) const
{
    const int count = static_cast<int>(m_colours.size());
    // With no colours there is no swatch, and the empty rectangle hits nothing.
    if (count == 0)
        return {};
    // Each swatch side is the smaller of the height and an equal share of the width after the
    // gaps. Example: 200×30 with 8 colours gives (200 − 42) / 8 = 19, placed 25 apart and 5 down.
    const int side = std::min(m_rect.Height(), (m_rect.Width() - kGap * (count - 1)) / count);
    const int left = m_rect.left + index * (side + kGap);
    const int top = m_rect.top + (m_rect.Height() - side) / 2;
    return { left, top, left + side, top + side };
}

int CColorSelect::SwatchAt(CPoint point) const
{
    for (int index = 0; index < static_cast<int>(m_colours.size()); ++index)
        if (SwatchRect(index).PtInRect(point))
            return index;
    // Points in the gaps or outside the row give −1.
    return -1;
}

void CColorSelect::SetColors(const std::vector<COLORREF>& colours)
{
    m_colours = colours;
    // The selection is clamped into the new list, and an empty list leaves it at 0.
    m_index = std::clamp(m_index, 0, std::max(0, static_cast<int>(colours.size()) - 1));
    OnControlUpdate(m_rect, FALSE, this);
}

void CColorSelect::SetColorIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_colours.size()) || index == m_index)
        return;
    m_index = index;
    OnControlUpdate(m_rect, FALSE, this);
}

void CColorSelect::SetSelectColor(COLORREF colour)
{
    // With duplicate colours, the first match is selected.
    const auto found = std::find(m_colours.begin(), m_colours.end(), colour);
    if (found != m_colours.end())
        m_index = static_cast<int>(found - m_colours.begin());
    else if (!m_colours.empty())
        m_colours[m_index] = colour;
    OnControlUpdate(m_rect, FALSE, this);
}

COLORREF CColorSelect::GetSelectColor() const { return m_colours.empty() ? 0 : m_colours[m_index]; }

int CColorSelect::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    const int index = SwatchAt(point);
    // A click in a gap is consumed but changes and reports nothing.
    if (index < 0)
        return 1;
    const bool changed = index != m_index;
    m_index = index;
    if (changed)
        OnControlUpdate(m_rect, FALSE, this);
    // The colour is reported even when the selection did not change.
    SendMessageW(MCTL_COLORCHANGED, 0, static_cast<LPARAM>(m_colours[index]));
    return 1;
}

void CColorSelect::DrawControl(HDC& dc, CRect clip)
{
    CRect visible;
    // Nothing is drawn unless the control meets the clip. Once it does, every swatch is drawn in
    // full.
    if (!visible.IntersectRect(m_rect, clip))
        return;
    for (int index = 0; index < static_cast<int>(m_colours.size()); ++index) {
        const CRect swatch = SwatchRect(index);
        const ARGB fill = ArgbFromColorRef(m_colours[index], 0xFF);
        // The selected swatch gets the selection ring colour at width 2, and the others get a
        // 1-pixel hairline.
        MRender::DrawRoundRectange(dc, swatch.left, swatch.top, swatch.Width(), swatch.Height(), kRadius,
            index == m_index ? kSelectedRing : kHairline, index == m_index ? 2 : 1, true, fill);
    }
}

} // namespace ZKUI
