/*
 * Draws the overlay box in its current alpha, and nothing when it is not shown. The box is a grey
 * frame with a near-white fill. With no shown progress, the text is drawn left-aligned in a 190x50
 * area. With progress, the text is centred on one line above a track line and a bar whose width
 * follows the shown percentage.
 */
#include "zkui/paint/OverlayPainter.h"

#include "zkui/paint/Overlay.h"
#include "zkui/render/MRender.h"

namespace ZKUI {
namespace {

constexpr int kTextSize = 12;

// The alpha goes in the top byte above the 24-bit colour. Overlay alpha runs from 0 to 255.
ARGB WithAlpha(int alpha, uint32_t rgb) { return (static_cast<ARGB>(alpha) << 24) | rgb; }

} // namespace

void DrawOverlay(HDC dc, const Overlay& overlay, const std::string& face)
{
    if (!overlay.IsShown())
        return;
    const int alpha = overlay.Alpha();
    const CRect rect = overlay.Rect();
    MRender::DrawColor(dc, rect, WithAlpha(alpha, 0xE6E6E6));
    CRect inner = rect;
    inner.DeflateRect(2, 2);
    MRender::DrawColor(dc, inner, WithAlpha(alpha, 0xFEFEFE));
    const TextFont font { face, kTextSize, FontStyleRegular };
    const ARGB textColour = WithAlpha(alpha, 0x050505);
    const int progress = overlay.ShownProgress();
    // A plain message always has zero shown progress, because SetMessage resets it.
    if (progress <= 0) {
        MRender::DrawTextW(dc, CRect(rect.left + 5, rect.top + 5, rect.left + 195, rect.top + 55), overlay.Text(),
            textColour, font, AlignLeft, VAlignCenter);
        return;
    }
    MRender::DrawTextW(dc, CRect(rect.left + 5, rect.top + 5, rect.right - 5, rect.top + 35), overlay.Text(), textColour,
        font, AlignCenter, VAlignCenter);
    MRender::DrawLine(dc, { rect.left + 10, rect.bottom - 15 }, { rect.right - 20, rect.bottom - 15 }, 0xC8C8C8C8);
    // Example: progress 50 and a rect 420 wide give (50 * 400) / 100 = 200 pixels, starting 10
    // pixels in.
    const int barWidth = progress * (rect.Width() - 20) / 100;
    MRender::DrawColor(dc, CRect(rect.left + 10, rect.bottom - 16, rect.left + 10 + barWidth, rect.bottom - 13), 0xFEFFE100);
}

} // namespace ZKUI
