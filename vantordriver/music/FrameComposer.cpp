/*
 * Decides, pixel by pixel, whether a frame shows its foreground or its background picture, working
 * only from the copied spectrum levels.
 */
#include "vantordriver/music/FrameComposer.h"

#include <algorithm>

namespace {

using MusicPicture::kHeight;
using MusicPicture::kWidth;

constexpr int kLevelBarColumn = 5;
constexpr float kLevelBarOffset = 0.05f;
constexpr int kLastLeftColumn = 127;

} // namespace

FrameBars BarsOf(std::span<const float, kWidth> spectrum)
{
    FrameBars bars;
    std::ranges::copy(spectrum, bars.levels.begin());
    return bars;
}

bool ShowsForeground(const FrameBars& bars, int column, int row)
{
    // A column's level lights row i when it is above (64 - i) / 64: row 63 first, row 1
    // last.
    if (row != 0)
        return bars.levels[static_cast<size_t>(column)] > static_cast<float>(kHeight - row) / kHeight;
    // Columns 127 and 128 are 0 from the middle, and columns 0 and 255 are 127. A column-5 level
    // of 0.55 leaves 0.5, which lights columns 64 to 191.
    const int fromMiddle = column <= kLastLeftColumn ? kLastLeftColumn - column : column - (kLastLeftColumn + 1);
    return bars.levels[kLevelBarColumn] - kLevelBarOffset > static_cast<float>(fromMiddle) / 128;
}
