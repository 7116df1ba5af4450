/*
 * Renders every saturation of the current hue and lightness into a fixed 400 × 200 shade bitmap,
 * stretches it over the control into m_shown, and picks colours by reading m_shown back. Until
 * InitControl creates m_shades, UpdateBarData does nothing, so nothing is drawn. A drag moves the
 * thumb and reports MCTL_COLORCHANGED without a colour. Only a release inside the control stores
 * the colour under it and reports MCTL_CLICKED.
 */
#include "zkui/controls/colour/MPaletteBar.h"

#include "zkui/controls/colour/PaletteThumb.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

#include <utility>

namespace ZKUI {
namespace {
constexpr int kThumbHalf = 4;
// The nonzero colour used wherever a shade would come out as 0.
constexpr COLORREF kNearBlack = 0x000001;
} // namespace

MPaletteBar::MPaletteBar(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

const char* MPaletteBar::GetClassNameW() const { return "MPaletteBar"; }

void MPaletteBar::InitControl(PaintManager* manager)
{
    MControlFont::InitControl(manager);
    m_shades = MRender::CreateARGB32Bitmap(kShadeColumns, kShadeRows);
    UpdateBarData();
}

void MPaletteBar::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    // A new layout sends the thumb back to the control's corner.
    m_thumb = {};
    UpdateBarData();
}

void MPaletteBar::UpdateBarData()
{
    if (!m_shades)
        return;
    HDC dc = MRender::CreateDC(m_shades);
    // Every column of a row has the same saturation, so a row is one fill. Pure black
    // is kept off the bar: layered windows treat it as see-through.
    for (int row = 0; row < kShadeRows; ++row) {
        // Row 0 gets saturation 199 and the last row gets 0.
        COLORREF colour = HslToRgb(m_hsl.h, kShadeRows - 1 - row, m_hsl.l);
        if (colour == 0)
            colour = kNearBlack;
        MRender::ReplaceRect(dc, CRect(0, row, kShadeColumns, row + 1), ArgbFromColorRef(colour, 0xFF));
    }
    MRender::FreeDC(dc);
    RenderShown();
}

void MPaletteBar::RenderShown()
{
    if (!m_shades || m_rect.IsRectEmpty()) {
        m_shown.reset();
        return;
    }
    // Rebuilt at the control's size after every shade or layout change, so ColourAt reads exactly
    // the pixels that are drawn.
    m_shown = MRender::CreateARGB32Bitmap(m_rect.Width(), m_rect.Height());
    HDC dc = MRender::CreateDC(m_shown);
    MRender::DrawImage(dc, m_shades, CRect(0, 0, m_rect.Width(), m_rect.Height()), 0, 0, kShadeColumns, kShadeRows);
    MRender::FreeDC(dc);
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

COLORREF MPaletteBar::ColourAt(CPoint point) const
{
    // Window coordinates are made relative to the control before reading, and ColorRefOf reorders
    // the bitmap's ARGB bytes into a COLORREF.
    return ColorRefOf(MRender::GetPixel(m_shown, point.x - m_rect.left, point.y - m_rect.top));
}

void MPaletteBar::DrawControl(HDC& dc, CRect clip)
{
    CRect visible;
    if (!visible.IntersectRect(m_rect, clip))
        return;
    if (m_shown)
        MRender::BitBlt(dc, m_rect, m_shown, 0, 0);
    DrawPaletteThumb(dc, { m_rect.left + m_thumb.x - kThumbHalf, m_rect.top + m_thumb.y - kThumbHalf });
}

void MPaletteBar::MoveThumb(CPoint point)
{
    m_thumb = { point.x - m_rect.left, point.y - m_rect.top };
    OnControlUpdate(m_rect, FALSE, this);
}

int MPaletteBar::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    m_dragging = true;
    return 1;
}

int MPaletteBar::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled || !m_dragging)
        return m_enabled && m_rect.PtInRect(point);
    // Outside the bar the thumb waits where it left; the drag goes on until release.
    if (!m_rect.PtInRect(point))
        return 1;
    MoveThumb(point);
    // lParam carries 0 here; the colour is stored only on release.
    SendMessageW(MCTL_COLORCHANGED, 0, 0);
    return 1;
}

int MPaletteBar::OnControlLButtonUp(UINT, CPoint point)
{
    // Every release ends the drag, even a disabled or outside one. A release outside leaves
    // m_selected unchanged.
    const bool dragged = std::exchange(m_dragging, false);
    if (!m_enabled || !dragged || !m_rect.PtInRect(point))
        return 0;
    MoveThumb(point);
    m_selected = ColourAt(point);
    SendMessageW(MCTL_CLICKED, 0, 0);
    return 1;
}

void MPaletteBar::SetSelectColor(COLORREF colour)
{
    m_selected = colour;
    m_hsl = RgbToHsl(colour);
    // The colour's saturation is kept in m_hsl but plays no part in the shades.
    m_thumb = {};
    UpdateBarData();
}

} // namespace ZKUI
