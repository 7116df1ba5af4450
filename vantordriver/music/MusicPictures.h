#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The pictures the visualiser composes its frames from: 256 columns by 64 rows, pixel
// (column a, row i) at index i × 256 + a, colours 0x00BBGGRR.
namespace MusicPicture {

inline constexpr int kWidth = 256;
inline constexpr int kHeight = 64;
inline constexpr size_t kPixels = size_t { kWidth } * kHeight;
using Pixels = std::span<uint32_t, kPixels>;
using ConstPixels = std::span<const uint32_t, kPixels>;

// The picture modes as the settings store them.
enum Mode : int {
    kNone = 0,
    kWhite = 1,
    kRed = 2,
    kOrange = 3,
    kYellow = 4,
    kGreen = 5,
    kBlue = 7,
    kGreenYellowRed = 9,
    kRainbow = 13,
    kRainbowReverse = 14,
    kChromatography = 17,
    kSpectrumCycle = 19,
};

struct ModeChoice {
    int mode;
    int textId;
};
// The two lists in the order the page offers them.
inline constexpr std::array<ModeChoice, 11> kForegroundModes { { { kGreenYellowRed, 919 }, { kRainbow, 925 },
    { kRainbowReverse, 926 }, { kChromatography, 927 }, { kSpectrumCycle, 928 }, { kWhite, 911 }, { kRed, 912 },
    { kOrange, 913 }, { kYellow, 914 }, { kBlue, 917 }, { kGreen, 915 } } };
inline constexpr std::array<ModeChoice, 12> kBackgroundModes { { { kNone, 910 }, { kWhite, 911 }, { kRed, 912 },
    { kOrange, 913 }, { kYellow, 914 }, { kBlue, 917 }, { kGreen, 915 }, { kGreenYellowRed, 919 }, { kRainbow, 925 },
    { kRainbowReverse, 926 }, { kChromatography, 927 }, { kSpectrumCycle, 928 } } };

bool IsForegroundMode(int mode);
bool IsBackgroundMode(int mode);
// The picture changes with the hue angle from frame to frame.
bool TurnsWithHue(int mode);

// Brightness 0 to 100 as the factor colours are scaled by (100 gives 255).
int BrightnessScale(int brightness);
// Each channel becomes ⌊channel × scale / 256⌋.
uint32_t ScaleColour(uint32_t colour, int scale);
// Full saturation, hue in degrees (any value; 0 red, 120 green, 240 blue), value 0 to 255.
uint32_t HsvColour(int hue, int value);

// One pixel (column 0 to 255, row 0 to 63) of the chromatography picture at a brightness
// scale and hue angle (whole degrees, 0 to 360).
uint32_t ChromatographyPixel(int scale, int hueAngle, int column, int row);

// Fills the picture of a mode at a brightness (0 to 100) and hue angle (degrees, 0 to
// 360). A mode that is no picture mode gives black.
void BuildPicture(int mode, int brightness, float hueAngle, Pixels picture);

} // namespace MusicPicture
