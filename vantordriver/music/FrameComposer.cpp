#include "vantordriver/music/FrameComposer.h"

#include <algorithm>

namespace {

using MusicPicture::kHeight;
using MusicPicture::kWidth;

constexpr int kLevelBarColumn = 5;
constexpr float kLevelBarOffset = 0.05f;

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

// One row of bars: both pictures are read and the choice is a mask, so the loop has no
// branch, and the pointers do not overlap, so the compiler works on several pixels at once.
void ComposeRow(int row, const int* __restrict firstLit, const uint32_t* __restrict fore,
    const uint32_t* __restrict back, uint32_t* __restrict out)
{
    for (size_t a = 0; a < kWidth; ++a) {
        const uint32_t lit = 0u - static_cast<uint32_t>(row >= firstLit[a]);
        out[a] = (fore[a] & lit) | (back[a] & ~lit);
    }
}

size_t At(int column, int row) { return static_cast<size_t>(row) * kWidth + static_cast<size_t>(column); }

} // namespace

BarTops BarTopsOf(std::span<const float, kWidth> spectrum)
{
    // A column's level lights row i when it is above (64 - i) / 64: row 63 first, row 1
    // last. Comparing row numbers instead of levels keeps the loops over rows simple.
    BarTops tops {};
    for (size_t a = 0; a < kWidth; ++a)
        tops[a] = FirstLitRow(spectrum[a]);
    return tops;
}

void ComposeBars(const BarTops& tops, MusicPicture::ConstPixels foreground, MusicPicture::ConstPixels background,
    MusicPicture::Pixels frame)
{
    for (int i = 1; i < kHeight; ++i) {
        const size_t row = At(0, i);
        ComposeRow(i, tops.data(), foreground.data() + row, background.data() + row, frame.data() + row);
    }
}

void UpdateBars(const BarTops& tops, const BarTops& before, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame)
{
    // Between the old top and the new one a bar that rose lights rows and one that fell
    // darkens them; above and below both tops nothing changed.
    for (int a = 0; a < kWidth; ++a) {
        const int now = tops[static_cast<size_t>(a)];
        const int then = before[static_cast<size_t>(a)];
        const MusicPicture::ConstPixels& source = now < then ? foreground : background;
        for (int i = std::min(now, then); i < std::max(now, then); ++i)
            frame[At(a, i)] = source[At(a, i)];
    }
}

void ComposeLevelRow(std::span<const float, kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame)
{
    const float level = spectrum[kLevelBarColumn] - kLevelBarOffset;
    for (int a = 0; a < kWidth; ++a) {
        const float reach = static_cast<float>(a <= 127 ? 127 - a : a - 128) / 128;
        frame[static_cast<size_t>(a)] = level > reach ? foreground[static_cast<size_t>(a)] : background[static_cast<size_t>(a)];
    }
}

void ComposeFrame(std::span<const float, kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame)
{
    ComposeBars(BarTopsOf(spectrum), foreground, background, frame);
    ComposeLevelRow(spectrum, foreground, background, frame);
}
