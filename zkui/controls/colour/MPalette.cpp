/*
 * Draws a hue/saturation field beside a lightness bar and turns presses and drags on either into
 * an Hsl selection. A press picks which part is gripped. While gripped, each move maps the pointer
 * through Scale into new values, and Select repaints and reports MCTL_COLORCHANGED with the
 * resulting COLORREF in lParam. Drawing maps the stored values back to pixels, so the thumb and
 * marker follow both drags and SetSelectColor.
 */
#include "zkui/controls/colour/MPalette.h"

#include "zkui/controls/colour/PaletteThumb.h"
#include "zkui/core/ControlNotify.h"
#include "zkui/core/PaintManager.h"
#include "zkui/render/MRender.h"

#include <algorithm>

namespace ZKUI {
namespace {
constexpr int kHueMax = 360;
constexpr int kUnitMax = 200;
constexpr int kHalf = 100;
constexpr int kThumbHalf = 4;
constexpr ARGB kMarker = 0xFFFFFFFF;
constexpr ARGB kHairline = 0xFF3A3D4A;

// Maps a pixel offset onto 0..maximum so that the last pixel gives maximum: length 361 and offset
// 180 give 180 * 360 / 360 = 180. Offsets outside the span clamp to the ends, which pins a drag
// that leaves the control. A span of one pixel or none always gives 0.
int Scale(int offset, int length, int maximum)
{
    return length <= 1 ? 0 : std::clamp(offset * maximum / (length - 1), 0, maximum);
}
} // namespace

MPalette::MPalette(MObject* parent, UINT id, CRect rect, const std::string& title, BOOL visible, BOOL enabled)
    : MControlFont(parent, id, rect, title, visible, enabled)
{
}

const char* MPalette::GetClassNameW() const { return "MPalette"; }

CRect MPalette::FieldRect() const
{
    // A positive height is capped at the control's height; 0 or less uses the whole height.
    const int height = m_palletHeight > 0 ? std::min(m_palletHeight, m_rect.Height()) : m_rect.Height();
    // The field leaves kBarWidth + kBarGap pixels free at the right for the bar.
    return { m_rect.left, m_rect.top, m_rect.right - kBarWidth - kBarGap, m_rect.top + height };
}

CRect MPalette::BarRect() const
{
    const CRect field = FieldRect();
    return { m_rect.right - kBarWidth, field.top, m_rect.right, field.bottom };
}

void MPalette::SetPalletHeight(int height)
{
    m_palletHeight = height;
    OnControlUpdate(m_rect, FALSE, this);
}

int MPalette::SetThumbImage(const std::string& file)
{
    ImgResInfo* image = m_manager ? m_manager->AddImgResInfo(file, 1) : nullptr;
    if (!image || !image->image)
        return 0;
    m_thumbImage = image;
    OnControlUpdate(m_rect, FALSE, this);
    return 1;
}

void MPalette::Select(Hsl hsl)
{
    // Equal values neither repaint nor notify, so a drag that stays on one step sends nothing.
    if (hsl == m_hsl)
        return;
    m_hsl = hsl;
    OnControlUpdate(m_rect, FALSE, this);
    SendMessageW(MCTL_COLORCHANGED, 0, static_cast<LPARAM>(GetSelectColor()));
}

void MPalette::SetSelectColor(COLORREF colour)
{
    // Unlike Select, this sends no notification.
    m_hsl = RgbToHsl(colour);
    OnControlUpdate(m_rect, FALSE, this);
}

void MPalette::Follow(CPoint point)
{
    if (m_grip == Grip::Field) {
        const CRect field = FieldRect();
        // Hue grows left to right. Saturation is inverted, so the top row gives 200 and the bottom
        // row 0. Lightness is kept.
        Select({ Scale(point.x - field.left, field.Width(), kHueMax),
            kUnitMax - Scale(point.y - field.top, field.Height(), kUnitMax), m_hsl.l });
    } else if (m_grip == Grip::Bar) {
        const CRect bar = BarRect();
        Select({ m_hsl.h, m_hsl.s, kUnitMax - Scale(point.y - bar.top, bar.Height(), kUnitMax) });
    }
}

int MPalette::OnControlLButtonDown(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    // The field is tested first. A press in the gap between field and bar, or below them, is not
    // taken.
    if (FieldRect().PtInRect(point))
        m_grip = Grip::Field;
    else if (BarRect().PtInRect(point))
        m_grip = Grip::Bar;
    else
        return 0;
    Follow(point);
    return 1;
}

int MPalette::OnControlMouseMove(UINT, CPoint point)
{
    if (!m_enabled)
        return 0;
    // While gripped, the drag follows the pointer even outside the control, and Scale pins it to
    // the nearest edge.
    if (m_grip != Grip::None)
        Follow(point);
    return m_rect.PtInRect(point);
}

int MPalette::OnControlLButtonUp(UINT, CPoint)
{
    const bool held = m_grip != Grip::None;
    m_grip = Grip::None;
    return held;
}

void MPalette::DrawControl(HDC& dc, CRect clip)
{
    CRect visible;
    if (!visible.IntersectRect(m_rect, clip))
        return;
    const CRect field = FieldRect();
    // At half lightness a shade is the straight mix of the pure hue and mid grey, so a
    // vertical gradient per column is the exact field.
    for (int x = field.left; x < field.right; ++x) {
        const int hue = Scale(x - field.left, field.Width(), kHueMax);
        MRender::DrawGradient(dc, CRect(x, field.top, x + 1, field.bottom),
            ArgbFromColorRef(HslToRgb(hue, kUnitMax, kHalf), 0xFF), ArgbFromColorRef(HslToRgb(hue, 0, kHalf), 0xFF), true);
    }
    const CRect bar = BarRect();
    for (int y = bar.top; y < bar.bottom; ++y) {
        // The bar uses the current hue and saturation, so it changes with every drag on the field.
        const int lightness = kUnitMax - Scale(y - bar.top, bar.Height(), kUnitMax);
        MRender::ReplaceRect(dc, CRect(bar.left, y, bar.right, y + 1),
            ArgbFromColorRef(HslToRgb(m_hsl.h, m_hsl.s, lightness), 0xFF));
    }
    MRender::DrawRectangle(dc, field, kHairline);
    MRender::DrawRectangle(dc, bar, kHairline);

    // Inverse of Scale: a width of 361 and hue 180 put the thumb 180 pixels in.
    const int thumbX = field.left + m_hsl.h * (field.Width() - 1) / kHueMax;
    const int thumbY = field.top + (kUnitMax - m_hsl.s) * (field.Height() - 1) / kUnitMax;
    // A thumb image is centred on the point. The drawn ring is shifted by kThumbHalf so that its 8
    // × 8 box is centred.
    if (m_thumbImage && m_thumbImage->image)
        MRender::DrawImage(dc, m_thumbImage->image,
            CRect(thumbX - m_thumbImage->frameWidth / 2, thumbY - m_thumbImage->frameHeight / 2,
                thumbX - m_thumbImage->frameWidth / 2 + m_thumbImage->frameWidth,
                thumbY - m_thumbImage->frameHeight / 2 + m_thumbImage->frameHeight),
            0, 0, m_thumbImage->frameWidth, m_thumbImage->frameHeight);
    else
        DrawPaletteThumb(dc, { thumbX - kThumbHalf, thumbY - kThumbHalf });
    const int markerY = bar.top + (kUnitMax - m_hsl.l) * (bar.Height() - 1) / kUnitMax;
    // The marker is 5 pixels tall and reaches 2 pixels past the bar on each side.
    MRender::DrawRectangle(dc, CRect(bar.left - 2, markerY - 2, bar.right + 2, markerY + 3), kMarker);
}

} // namespace ZKUI
