/*
 * Renders the control's image into a bitmap of the control's own size and picks colours from it
 * under a 10 × 10 ring. A press moves the ring and starts a drag, and moves past a small slop move
 * it again. Each real move clamps the point through KeepOnPicture, reads ColourAt and reports
 * MCTL_COLORCHANGED with the COLORREF in lParam. SetImage and SetControlRect re-render the bitmap,
 * and a layout also returns the ring to HomePoint.
 */
#include "zkui/controls/colour/PicturePalette.h"

#include "zkui/controls/colour/ColorHsl.h"
#include "zkui/controls/colour/PaletteThumb.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/render/MRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZKUI {
namespace {
constexpr int kThumbHalf = 5;
// Where the ring sits after a layout, from the control's corner.
constexpr int kThumbHomeX = 120;
constexpr int kThumbHomeY = 30;
// A drag ignores moves smaller than this, so that a steady hand does not flicker the
// colour between neighbouring pixels.
constexpr int kDragSlopX = 5;
constexpr int kDragSlopY = 6;

CRect ThumbAround(CPoint point)
{
    return { point.x - kThumbHalf, point.y - kThumbHalf, point.x + kThumbHalf, point.y + kThumbHalf };
}
} // namespace

PicturePalette::PicturePalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible,
    BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
    // Inside the constructor this virtual call reaches PicturePalette::HomePoint, not a derived
    // override. An override takes effect from the next SetControlRect.
    PlaceThumbHome();
}

const char* PicturePalette::GetClassNameW() const { return "PicturePalette"; }

int PicturePalette::SetImage(const std::string& file, int frames)
{
    const int loaded = MControlFont::SetImage(file, frames);
    RenderShown();
    return loaded;
}

int PicturePalette::SetImage(UINT resourceId, const char* type, int frames)
{
    const int loaded = MControlFont::SetImage(resourceId, type, frames);
    RenderShown();
    return loaded;
}

void PicturePalette::SetControlRect(CRect rect)
{
    MControlFont::SetControlRect(rect);
    PlaceThumbHome();
    RenderShown();
}

CPoint PicturePalette::HomePoint(CRect rect) const
{
    // The home constants place the ring's top-left corner: a control at (0, 0) centres the ring on
    // (125, 35), and ThumbAround gives (120, 30, 130, 40).
    return { rect.left + kThumbHomeX + kThumbHalf, rect.top + kThumbHomeY + kThumbHalf };
}

void PicturePalette::PlaceThumbHome() { m_thumb = ThumbAround(HomePoint(m_rect)); }

void PicturePalette::RenderShown()
{
    // Cleared first, so a missing image or an empty rect leaves no stale picture for ColourAt to
    // read.
    m_shown.reset();
    if (!m_image || !m_image->image || m_rect.IsRectEmpty())
        return;
    m_shown = MRender::CreateARGB32Bitmap(m_rect.Width(), m_rect.Height());
    HDC dc = MRender::CreateDC(m_shown);
    // Frame 0 is stretched over the whole bitmap, matching what DrawControl shows.
    DrawImageFrame(dc, CRect(0, 0, m_rect.Width(), m_rect.Height()), 0);
    MRender::FreeDC(dc);
    if (m_visible)
        OnControlUpdate(m_rect, FALSE, this);
}

COLORREF PicturePalette::ColourAt(CPoint point) const
{
    return ColorRefOf(MRender::GetPixel(m_shown, point.x - m_rect.left, point.y - m_rect.top));
}

void PicturePalette::DrawControl(HDC& dc, CRect clip)
{
    CRect visible;
    if (!visible.IntersectRect(m_rect, clip))
        return;
    if (m_shown)
        MRender::DrawImage(dc, m_shown, m_rect, 0, 0, m_rect.Width(), m_rect.Height());
    DrawPaletteThumb(dc, m_thumb.TopLeft());
}

CPoint PicturePalette::KeepOnPicture(CPoint point) const
{
    // The right and bottom edges are exclusive, hence the - 1 that keeps the point on a pixel of
    // the picture.
    return { std::clamp<int>(point.x, m_rect.left, m_rect.right - 1),
        std::clamp<int>(point.y, m_rect.top, m_rect.bottom - 1) };
}

void PicturePalette::MoveThumbPos(CPoint point)
{
    point = KeepOnPicture(point);
    const CRect thumb = ThumbAround(point);
    // Stored before the early return, so the slop test always measures from the last clamped
    // point, even when the ring did not move.
    m_dragPoint = point;
    if (thumb == m_thumb)
        return;
    m_thumb = thumb;
    // Without a picture there is nothing to pick from; the colour stays.
    if (m_shown)
        m_selected = ColourAt(point);
    OnControlUpdate(m_rect, FALSE, this);
    // Sent even without a picture, in which case it carries the unchanged colour.
    SendMessageW(MCTL_COLORCHANGED, 0, static_cast<LPARAM>(m_selected));
}

int PicturePalette::GetDistanse(CPoint point) const
{
    const CPoint centre = m_rect.CenterPoint();
    // The distance is truncated: an offset of (3, 4) gives 5, and one of (1, 1) gives 1.
    return static_cast<int>(std::hypot(point.x - centre.x, point.y - centre.y));
}

int PicturePalette::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    // A press anywhere takes the ring there and holds it, so that the drag goes on
    // from wherever the user pressed.
    MoveThumbPos(point);
    m_state = StateDragging;
    return 1;
}

int PicturePalette::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_state == StateDragging) {
        // With integer coordinates, both tests ignore moves of up to 5 pixels on each axis. A move
        // is taken once either axis goes further.
        if (std::abs(point.x - m_dragPoint.x) <= kDragSlopX && std::abs(point.y - m_dragPoint.y) < kDragSlopY)
            return 1;
        MoveThumbPos(point);
        return 1;
    }
    // Hovering only tracks whether the pointer is over the ring; it picks nothing.
    m_state = m_thumb.PtInRect(point) ? StateOverThumb : StateIdle;
    return m_rect.PtInRect(point);
}

int PicturePalette::OnControlLButtonUp(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    const bool wasDragging = m_state == StateDragging;
    m_state = m_thumb.PtInRect(point) ? StateOverThumb : StateIdle;
    // Reports whether a drag ended. The ring stays where the last move left it.
    return wasDragging;
}

void PicturePalette::SetSelectColor(COLORREF colour)
{
    m_selected = colour;
    OnControlUpdate(m_rect, FALSE, this);
}

} // namespace ZKUI
