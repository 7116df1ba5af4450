/*
 * Converts between the pickers' integer HSL model and COLORREF values, and turns a drawing colour
 * into a COLORREF. HslToRgb scales its inputs to 0..1, builds two mixing bounds p and q, and lets
 * Channel place red, green and blue a third of the hue circle apart. RgbToHsl runs the usual
 * max/min derivation back, and both directions floor toward the lower step.
 */
#include "zkui/controls/colour/ColorHsl.h"

#include <algorithm>
#include <cmath>

namespace ZKUI {
namespace {

// c is one channel's hue position, wrapped once into 0..1. The value rises from p to q over the
// first sixth, holds q up to one half, falls back to p by two thirds, and stays p beyond.
float Channel(float p, float q, float c)
{
    if (c < 0)
        c += 1;
    if (c > 1)
        c -= 1;
    if (6 * c < 1)
        return p + (q - p) * 6 * c;
    if (2 * c < 1)
        return q;
    if (3 * c < 2)
        return p + (q - p) * (2.0f / 3 - c) * 6;
    return p;
}

COLORREF Pack(int r, int g, int b) { return static_cast<COLORREF>(r | g << 8 | b << 16); }
double Red(COLORREF colour) { return (colour & 0xFF) / 255.0; }
double Green(COLORREF colour) { return ((colour >> 8) & 0xFF) / 255.0; }
double Blue(COLORREF colour) { return ((colour >> 16) & 0xFF) / 255.0; }

int Byte(float value) { return std::clamp(static_cast<int>(std::floor(value * 255)), 0, 255); }

} // namespace

COLORREF HslToRgb(int h, int s, int l)
{
    const float hue = h / 360.0f;
    const float saturation = s / 200.0f;
    const float lightness = l / 200.0f;
    // Zero saturation is pure grey, with every channel at the lightness: l 100 gives 0.5 and a
    // grey of 127.
    if (saturation == 0) {
        const int grey = Byte(lightness);
        return Pack(grey, grey, grey);
    }
    const float q = lightness < 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const float p = 2 * lightness - q;
    // Example: h 0, s 200, l 100 give q 1 and p 0. Red's position 1/3 lands on the q plateau and
    // gives 255; green's 0 starts the ramp at p and gives 0; blue's wraps to 2/3, ends at p and
    // gives 0. The result is pure red.
    return Pack(Byte(Channel(p, q, hue + 1.0f / 3)), Byte(Channel(p, q, hue)), Byte(Channel(p, q, hue - 1.0f / 3)));
}

Hsl RgbToHsl(COLORREF colour)
{
    const double r = Red(colour);
    const double g = Green(colour);
    const double b = Blue(colour);
    const double high = std::max({ r, g, b });
    const double low = std::min({ r, g, b });
    const double l = (high + low) / 2;
    double h = 0;
    double s = 0;
    if (high != low) {
        const double d = high - low;
        s = l > 0.5 ? d / (2 - high - low) : d / (high + low);
        if (high == r)
            h = (g - b) / d + (g < b ? 6 : 0);
        else if (high == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6;
    }
    return { static_cast<int>(std::floor(h * 360)), static_cast<int>(std::floor(s * 200)),
        static_cast<int>(std::floor(l * 200)) };
}

// ARGB holds red in bits 16..23 and blue in the low byte, the reverse of COLORREF, so the two
// bytes swap places.
COLORREF ColorRefOf(ARGB colour)
{
    return Pack(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
        static_cast<int>(colour & 0xFF));
}

} // namespace ZKUI
