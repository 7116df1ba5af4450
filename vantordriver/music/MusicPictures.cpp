#include "vantordriver/music/MusicPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace MusicPicture {
namespace {

constexpr int kCentreRow = 32;
constexpr int kCentreColumn = 128;
constexpr int kDegrees = 360;
constexpr int kSectorDegrees = 60;
constexpr int kFullSaturation = 255;
// The hue ramps of the colour wheel work in 1/256 steps of a 60-degree sector.
constexpr int kRampScale = 256 * kSectorDegrees;
// The wheel's angle factor, slightly off 180/π as the original drawing had it.
constexpr double kDegreesPerRadian = 57.295827908797776;

constexpr std::array<uint32_t, 3> kGreenYellowRedStops { 0x00FF00, 0x00FFFF, 0x0000FF };
constexpr std::array<uint32_t, 6> kRainbowStops { 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF };
constexpr std::array<uint32_t, 6> kRainbowReverseStops { 0xFF00FF, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF };

uint32_t SolidColour(int mode)
{
    switch (mode) {
    case kWhite:
        return 0xFFFFFF;
    case kRed:
        return 0x0000FF;
    case kOrange:
        return 0x0040FF;
    case kYellow:
        return 0x00FFFF;
    case kGreen:
        return 0x00FF00;
    case kBlue:
        return 0xFF0000;
    default:
        return 0;
    }
}

uint32_t Rgb(int red, int green, int blue)
{
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue) << 16;
}

// Row i ≥ 1 takes its stop from the top (row 1, last stop) to the bottom (row 63,
// first stop); row 0, the level bar's row, runs from the first stop in the middle to
// the last at both ends. The index rules are single precision, as drawn originally.
void FillGradient(std::span<const uint32_t> stops, int scale, Pixels picture)
{
    const int n = static_cast<int>(stops.size());
    const auto stopAt = [&](float index) { return ScaleColour(stops[std::clamp(static_cast<int>(index), 0, n - 1)], scale); };
    const float count = static_cast<float>(n);
    for (int a = 0; a < kWidth; ++a) {
        const float index = a <= 127 ? std::min(static_cast<float>(static_cast<int>(count - count * (1.0f / 128) * static_cast<float>(a))), count - 1)
                                     : static_cast<float>(a - 128) * (count * (1.0f / 128));
        picture[static_cast<size_t>(a)] = stopAt(index);
    }
    for (int i = 1; i < kHeight; ++i) {
        const uint32_t colour = stopAt(count - (count / 63.0f) * static_cast<float>(i));
        std::fill_n(picture.begin() + i * kWidth, kWidth, colour);
    }
}

// Each pixel's angle around the wheel's centre in whole degrees, 0 to 359; the same
// for every frame, so computed once.
const std::vector<uint16_t>& WheelAngles()
{
    static const std::vector<uint16_t> angles = [] {
        std::vector<uint16_t> table(kPixels);
        for (int i = 0; i < kHeight; ++i)
            for (int a = 0; a < kWidth; ++a) {
                const double degrees = std::atan2(i - kCentreRow, a - kCentreColumn) * kDegreesPerRadian + 180;
                table[static_cast<size_t>(i * kWidth + a)] = static_cast<uint16_t>(static_cast<int>(degrees) % kDegrees);
            }
        return table;
    }();
    return angles;
}

void FillChromatography(int scale, int hueAngle, Pixels picture)
{
    // Two turns of the wheel, so that a pixel's angle plus the hue angle (each at most
    // one turn) needs no wrapping.
    std::array<uint32_t, 2 * kDegrees + 1> colours {};
    for (int hue = 0; hue < kDegrees; ++hue)
        colours[static_cast<size_t>(hue)] = colours[static_cast<size_t>(hue + kDegrees)] = HsvColour(hue, scale);
    colours[2 * kDegrees] = colours[0];
    const size_t turn = static_cast<size_t>(std::clamp(hueAngle, 0, kDegrees));
    const std::vector<uint16_t>& angles = WheelAngles();
    for (size_t p = 0; p < kPixels; ++p)
        picture[p] = colours[angles[p] + turn];
}

} // namespace

bool IsForegroundMode(int mode)
{
    return std::ranges::any_of(kForegroundModes, [mode](const ModeChoice& choice) { return choice.mode == mode; });
}

bool IsBackgroundMode(int mode)
{
    return std::ranges::any_of(kBackgroundModes, [mode](const ModeChoice& choice) { return choice.mode == mode; });
}

bool TurnsWithHue(int mode) { return mode == kChromatography || mode == kSpectrumCycle; }

int BrightnessScale(int brightness) { return static_cast<int>(static_cast<float>(brightness) * 2.55f); }

uint32_t ScaleColour(uint32_t colour, int scale)
{
    const auto channel = [&](int shift) { return static_cast<int>((colour >> shift) & 0xFF) * scale / 256; };
    return Rgb(channel(0), channel(8), channel(16));
}

uint32_t HsvColour(int hue, int value)
{
    const int h = (hue % kDegrees + kDegrees) % kDegrees;
    const int sector = h / kSectorDegrees;
    const int low = (256 - kFullSaturation) * value / 256;
    const int rising = value * (kRampScale - kFullSaturation * (kSectorDegrees * (sector + 1) - h)) / kRampScale;
    const int falling = value * (kRampScale - kFullSaturation * (h - kSectorDegrees * sector)) / kRampScale;
    switch (sector) {
    case 0:
        return Rgb(value, rising, low);
    case 1:
        return Rgb(falling, value, low);
    case 2:
        return Rgb(low, value, rising);
    case 3:
        return Rgb(low, falling, value);
    case 4:
        return Rgb(rising, low, value);
    default:
        return Rgb(value, low, falling);
    }
}

uint32_t ChromatographyPixel(int scale, int hueAngle, int column, int row)
{
    const int angle = WheelAngles()[static_cast<size_t>(row) * kWidth + static_cast<size_t>(column)];
    return HsvColour(angle + std::clamp(hueAngle, 0, kDegrees), scale);
}

void BuildPicture(int mode, int brightness, float hueAngle, Pixels picture)
{
    const int scale = BrightnessScale(std::clamp(brightness, 0, 100));
    const int hue = static_cast<int>(hueAngle);
    switch (mode) {
    case kGreenYellowRed:
        FillGradient(kGreenYellowRedStops, scale, picture);
        break;
    case kRainbow:
        FillGradient(kRainbowStops, scale, picture);
        break;
    case kRainbowReverse:
        FillGradient(kRainbowReverseStops, scale, picture);
        break;
    case kChromatography:
        FillChromatography(scale, hue, picture);
        break;
    case kSpectrumCycle:
        std::ranges::fill(picture, HsvColour(hue, scale));
        break;
    default:
        std::ranges::fill(picture, ScaleColour(SolidColour(mode), scale));
        break;
    }
}

} // namespace MusicPicture
