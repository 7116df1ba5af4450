#include "zkui/render/ScrollBarStrips.h"

#include "zkui/render/MRender.h"

namespace ZKUI {
namespace {

constexpr int kThickness = 5;
constexpr int kLength = 40;
// Palette of the suite: a sunken track, the thumb in text-disabled grey, the hot thumb
// in the accent.
constexpr ARGB kTrack = 0xFF1F2129;
constexpr ARGB kThumbHot = 0xFF39A5FF;
constexpr ARGB kThumb = 0xFF808080;

} // namespace

Image DrawScrollBarStrip(bool vertical)
{
    const int frameW = vertical ? kThickness : kLength;
    const int frameH = vertical ? kLength : kThickness;
    Image strip = MRender::CreateARGB32Bitmap(frameW * 3, frameH);
    HDC dc = MRender::CreateDC(strip);
    const ARGB colours[3] = { kTrack, kThumbHot, kThumb };
    for (int frame = 0; frame < 3; ++frame)
        MRender::DrawRoundRectange(dc, frame * frameW, 0, frameW, frameH, 2, 0, 0, true, colours[frame]);
    MRender::FreeDC(dc);
    return strip;
}

} // namespace ZKUI
