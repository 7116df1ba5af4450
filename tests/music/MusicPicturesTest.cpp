/*
 * Tests the music pictures, the frame picture cache and bar composition by comparing pixels
 * against expected colours. Picture builds a whole picture into a fresh buffer, and Pixel reads it
 * row by row. FrameOf composes bars from two solid colours, so that each pixel's colour shows
 * whether the foreground or the background won. LitRows then reads that result back as a span of
 * rows.
 */
#include "vantordriver/music/FrameComposer.h"
#include "vantordriver/music/FramePicture.h"
#include "vantordriver/music/MusicPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace MusicPicture;

namespace {

constexpr uint32_t kFore = 0x112233;
constexpr uint32_t kBack = 0x445566;

// Pictures are stored row by row, so a pixel's index is row times kWidth plus column.
uint32_t Pixel(const std::vector<uint32_t>& picture, int column, int row)
{
    return picture[static_cast<size_t>(row * kWidth + column)];
}

std::vector<uint32_t> Picture(int mode, int brightness, float hueAngle = 0)
{
    std::vector<uint32_t> picture(kPixels);
    BuildPicture(mode, brightness, hueAngle, Pixels(picture));
    return picture;
}

// A frame of one spectrum value in every column, from two solid pictures.
std::vector<uint32_t> FrameOf(float level)
{
    // Every column gets the same level, so column 0 stands for all the bar columns.
    std::array<float, kWidth> spectrum {};
    spectrum.fill(level);
    const FrameBars bars = BarsOf(spectrum);
    std::vector<uint32_t> frame(kPixels);
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
            frame[static_cast<size_t>(row * kWidth + column)] = ShowsForeground(bars, column, row) ? kFore : kBack;
    return frame;
}

// The first and last row (1 to 63) of column 0 that show the foreground.
std::pair<int, int> LitRows(const std::vector<uint32_t>& frame)
{
    // Row 0 is skipped, so first == 0 means no row has been found yet, and (0, 0) means no bar row
    // is lit.
    int first = 0, last = 0;
    for (int row = 1; row < kHeight; ++row)
        if (Pixel(frame, 0, row) == kFore) {
            first = first ? first : row;
            last = row;
        }
    return { first, last };
}

} // namespace

TEST(MusicPictures, HueValueAndBrightnessRules)
{
    const struct {
        int hue;
        uint32_t colour;
    } hues[] = { { 0, 0x0000FF }, { 30, 0x007FFF }, { 60, 0x00FFFF }, { 120, 0x00FF00 }, { 180, 0xFFFF00 },
        { 240, 0xFF0000 }, { 300, 0xFF00FF }, { 360, 0x0000FF }, { -120, 0xFF0000 } };
    for (const auto& [hue, colour] : hues)
        EXPECT_EQ(HsvColour(hue, 255), colour) << hue;
    EXPECT_EQ(HsvColour(120, 128), 0x008000u);

    EXPECT_EQ(BrightnessScale(100), 255);
    // 50 percent of 255 is 127.5, which is truncated to 127.
    EXPECT_EQ(BrightnessScale(50), 127);
    // 0xFF times 255 divided by 256 gives 254, which is 0xFE in each channel.
    EXPECT_EQ(ScaleColour(0xFFFFFF, 255), 0xFEFEFEu) << "full brightness divides by 256";
    EXPECT_EQ(Pixel(Picture(kOrange, 100), 3, 3), 0x003FFEu);
}

TEST(MusicPictures, BackgroundBrightnessZeroIsBlackInEveryMode)
{
    for (const ModeChoice& choice : kBackgroundModes)
        for (float hue : { 0.0f, 95.0f, 360.0f }) {
            const std::vector<uint32_t> picture = Picture(choice.mode, 0, hue);
            EXPECT_TRUE(std::ranges::all_of(picture, [](uint32_t c) { return c == 0; })) << choice.mode;
        }
}

TEST(MusicPictures, GreenYellowRedRunsFromRedAtTheTopToGreenAtTheBottom)
{
    const std::vector<uint32_t> picture = Picture(kGreenYellowRed, 100);
    const uint32_t red = 0x0000FE, yellow = 0x00FEFE, green = 0x00FE00;
    for (int column : { 0, 100, 255 }) {
        EXPECT_EQ(Pixel(picture, column, 1), red);
        EXPECT_EQ(Pixel(picture, column, 20), red);
        EXPECT_EQ(Pixel(picture, column, 23), yellow);
        EXPECT_EQ(Pixel(picture, column, 32), yellow);
        EXPECT_EQ(Pixel(picture, column, 41), yellow);
        EXPECT_EQ(Pixel(picture, column, 44), green);
        EXPECT_EQ(Pixel(picture, column, 63), green);
    }
    // The level bar's row: the first stop in the middle, the last at both ends.
    EXPECT_EQ(Pixel(picture, 127, 0), green);
    EXPECT_EQ(Pixel(picture, 128, 0), green);
    EXPECT_EQ(Pixel(picture, 0, 0), red);
    EXPECT_EQ(Pixel(picture, 255, 0), red);

    const std::vector<uint32_t> rainbow = Picture(kRainbow, 100);
    EXPECT_EQ(Pixel(rainbow, 5, 8), 0xFE00FEu) << "the last of six stops";
    EXPECT_EQ(Pixel(rainbow, 5, 56), 0x0000FEu) << "the first";
    EXPECT_EQ(Pixel(Picture(kRainbowReverse, 100), 5, 56), 0xFE00FEu);
}

TEST(MusicPictures, ChromatographyTurnsAroundTheCentre)
{
    EXPECT_EQ(Pixel(Picture(kChromatography, 100), 255, 32), 0xFFFF00u) << "right of the centre: 180 degrees";
    EXPECT_EQ(Pixel(Picture(kChromatography, 100), 0, 32), 0x0000FFu) << "left: 360, that is 0";
    EXPECT_EQ(Pixel(Picture(kChromatography, 100, 120), 255, 32), 0xFF00FFu) << "turned by the hue angle";
    EXPECT_EQ(Pixel(Picture(kSpectrumCycle, 100, 240), 17, 40), 0xFF0000u);
}

TEST(FramePicture, EveryPixelIsThePictureOfItsModeBrightnessAndHue)
{
    // One picture renewed through every mode, brightness and hue, as a frame's is: the
    // still ones are kept as built, the turning ones worked out per pixel, and a change
    // from one kind to the other must never leave the old picture showing.
    FramePicture framePicture;
    for (const ModeChoice& choice : kBackgroundModes)
        for (int brightness : { 100, 0, 60 })
            for (float hue : { 0.0f, 5.0f, 95.0f, 355.0f, 360.0f }) {
                framePicture.Renew(choice.mode, brightness, hue);
                const std::vector<uint32_t> picture = Picture(choice.mode, brightness, hue);
                int wrong = 0;
                for (int row = 0; row < kHeight; ++row)
                    for (int column = 0; column < kWidth; ++column)
                        wrong += framePicture.Pixel(column, row) != Pixel(picture, column, row);
                ASSERT_EQ(wrong, 0) << "mode " << choice.mode << ", brightness " << brightness << ", hue " << hue;
            }
}

TEST(FrameComposer, BarsGrowFromTheBottomAndTheLevelRowFromTheMiddle)
{
    EXPECT_EQ(LitRows(FrameOf(1.0f)), std::make_pair(1, 63));
    // A row lights when the level is above (64 - row) / 64. For row 33, 31/64 is about 0.484,
    // which is below 0.5, so it lights; for row 32, 32/64 equals 0.5 and is not above it.
    EXPECT_EQ(LitRows(FrameOf(0.5f)), std::make_pair(33, 63));
    EXPECT_EQ(LitRows(FrameOf(0.0f)), std::make_pair(0, 0));

    // Column 5's level, less 0.05, against the distance from the middle over 128.
    const std::vector<uint32_t> frame = FrameOf(0.56f);
    for (int column = 0; column < kWidth; ++column)
        EXPECT_EQ(Pixel(frame, column, 0), column >= 62 && column <= 193 ? kFore : kBack) << column;
}
