/*
 * Draws the thumb as two 8 × 8 ellipses, the light one first at topLeft.
 */
#include "zkui/controls/colour/PaletteThumb.h"

#include "zkui/render/MRender.h"

namespace ZKUI {
namespace {
constexpr int kSide = 8;
constexpr ARGB kLight = 0xFEFFFFFF;
constexpr ARGB kDark = 0xFE808080;
} // namespace

void DrawPaletteThumb(HDC dc, CPoint topLeft)
{
    MRender::DrawEllipse(dc, CRect(topLeft.x, topLeft.y, topLeft.x + kSide, topLeft.y + kSide), kLight);
    // This one is shifted a pixel right and down and drawn last, so it lies over the light one
    // where they overlap.
    MRender::DrawEllipse(dc, CRect(topLeft.x + 1, topLeft.y + 1, topLeft.x + 1 + kSide, topLeft.y + 1 + kSide), kDark);
}

} // namespace ZKUI
