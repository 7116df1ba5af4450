#include "vantordriver/music/FrameComposer.h"

#include <array>

namespace {

constexpr int kLevelBarColumn = 5;
constexpr float kLevelBarOffset = 0.05f;

bool Lights(float level, int row) { return level > static_cast<float>(MusicPicture::kHeight - row) / MusicPicture::kHeight; }

// The first row (1 to 63) a level lights, 64 for none: the lit rows of a column are
// always the bottom ones. The estimate from the level is put right by the exact rule,
// so the result is the rule's own even where rounding could tip the estimate.
int FirstLitRow(float level)
{
    constexpr int height = MusicPicture::kHeight;
    const float estimate = static_cast<float>(height) - level * height;
    int row = estimate < 0 ? 1 : estimate >= height ? height : static_cast<int>(estimate) + 1;
    while (row > 1 && Lights(level, row - 1))
        --row;
    while (row < height && !Lights(level, row))
        ++row;
    return row;
}

// One row of bars: both pictures are read and the choice is a mask, so the loop has no
// branch, and the pointers do not overlap, so the compiler works on several pixels at once.
void ComposeRow(int row, const int* __restrict firstLit, const uint32_t* __restrict fore,
    const uint32_t* __restrict back, uint32_t* __restrict out)
{
    for (size_t a = 0; a < MusicPicture::kWidth; ++a) {
        const uint32_t lit = 0u - static_cast<uint32_t>(row >= firstLit[a]);
        out[a] = (fore[a] & lit) | (back[a] & ~lit);
    }
}

} // namespace

void ComposeFrame(std::span<const float, MusicPicture::kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame)
{
    using MusicPicture::kHeight;
    using MusicPicture::kWidth;
    // A column's level lights row i when it is above (64 - i) / 64: row 63 first, row 1
    // last. Comparing row numbers instead of levels keeps the loop over a row simple.
    std::array<int, kWidth> firstLit {};
    for (size_t a = 0; a < kWidth; ++a)
        firstLit[a] = FirstLitRow(spectrum[a]);
    for (int i = 1; i < kHeight; ++i) {
        const size_t row = static_cast<size_t>(i) * kWidth;
        ComposeRow(i, firstLit.data(), foreground.data() + row, background.data() + row, frame.data() + row);
    }
    const float level = spectrum[kLevelBarColumn] - kLevelBarOffset;
    for (int a = 0; a < kWidth; ++a) {
        const float reach = static_cast<float>(a <= 127 ? 127 - a : a - 128) / 128;
        frame[static_cast<size_t>(a)] = level > reach ? foreground[static_cast<size_t>(a)] : background[static_cast<size_t>(a)];
    }
}
