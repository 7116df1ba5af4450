#include "vantordriver/music/FrameComposer.h"

namespace {

using MusicPicture::kHeight;
using MusicPicture::kWidth;

constexpr int kLevelBarColumn = 5;
constexpr float kLevelBarOffset = 0.05f;
constexpr int kLastLeftColumn = 127;

bool Lights(float level, int row) { return level > static_cast<float>(kHeight - row) / kHeight; }

// The first row (1 to 63) a level lights, 64 for none. The estimate from the level is
// put right by the exact rule, so the result is the rule's own even where rounding
// could tip the estimate.
int FirstLitRow(float level)
{
    const float estimate = static_cast<float>(kHeight) - level * kHeight;
    int row = estimate < 0 ? 1 : estimate >= kHeight ? kHeight : static_cast<int>(estimate) + 1;
    while (row > 1 && Lights(level, row - 1))
        --row;
    while (row < kHeight && !Lights(level, row))
        ++row;
    return row;
}

} // namespace

FrameBars BarsOf(std::span<const float, kWidth> spectrum)
{
    // A column's level lights row i when it is above (64 - i) / 64: row 63 first, row 1
    // last. Keeping the first lit row turns a pixel's rule into a comparison of rows.
    FrameBars bars;
    for (size_t a = 0; a < kWidth; ++a)
        bars.tops[a] = FirstLitRow(spectrum[a]);
    bars.levelBarLevel = spectrum[kLevelBarColumn];
    return bars;
}

bool ShowsForeground(const FrameBars& bars, int column, int row)
{
    if (row != 0)
        return row >= bars.tops[static_cast<size_t>(column)];
    const int fromMiddle = column <= kLastLeftColumn ? kLastLeftColumn - column : column - (kLastLeftColumn + 1);
    return bars.levelBarLevel - kLevelBarOffset > static_cast<float>(fromMiddle) / 128;
}
