#include "vantordriver/music/FrameComposer.h"

namespace {

constexpr int kLevelBarColumn = 5;
constexpr float kLevelBarOffset = 0.05f;

} // namespace

void ComposeFrame(std::span<const float, MusicPicture::kWidth> spectrum, MusicPicture::ConstPixels foreground,
    MusicPicture::ConstPixels background, MusicPicture::Pixels frame)
{
    using MusicPicture::kHeight;
    using MusicPicture::kWidth;
    // A column's level lights row i when it is above (64 - i) / 64: row 63 first, row 1
    // last.
    for (int i = 1; i < kHeight; ++i) {
        const float threshold = static_cast<float>(kHeight - i) / kHeight;
        const size_t row = static_cast<size_t>(i) * kWidth;
        for (size_t a = 0; a < kWidth; ++a)
            frame[row + a] = spectrum[a] > threshold ? foreground[row + a] : background[row + a];
    }
    const float level = spectrum[kLevelBarColumn] - kLevelBarOffset;
    for (int a = 0; a < kWidth; ++a) {
        const float reach = static_cast<float>(a <= 127 ? 127 - a : a - 128) / 128;
        frame[static_cast<size_t>(a)] = level > reach ? foreground[static_cast<size_t>(a)] : background[static_cast<size_t>(a)];
    }
}
