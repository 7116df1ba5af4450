#include "tools/skin-render/SurfaceLooks.h"

#include "tools/skin-render/IconGlyphs.h"
#include "tools/skin-render/Palette.h"
#include "tools/skin-render/SkinCanvas.h"

#include <algorithm>
#include <cmath>

using SkinCanvas::Box;

namespace SurfaceLooks {

namespace {

constexpr double kPanelRadius = 8;

void WindowSurface(cairo_t* cr, const Box& box, double titleRowBottom)
{
    SkinCanvas::FillVerticalGradient(cr, box, 0, Palette::kWindowTop, Palette::kWindowBottom);
    SkinCanvas::Hairline(cr, box, 0, Palette::kHairline);
    SkinCanvas::SetColour(cr, Palette::kHairline);
    cairo_rectangle(cr, 1, titleRowBottom, box.width - 2, 1);
    cairo_fill(cr);
}

void Panel(cairo_t* cr, const Box& box)
{
    SkinCanvas::FillVerticalGradient(cr, box, kPanelRadius, Palette::kRaisedPressed, Palette::kWindowBottom);
    SkinCanvas::Hairline(cr, box, kPanelRadius, Palette::kHairline);
}

// Hue, full saturation and value, 0 <= hue < 360, as ARGB.
uint32_t HueColour(double hue)
{
    double sector = hue / 60.0;
    double rising = sector - std::floor(sector);
    auto level = [](double v) { return static_cast<uint32_t>(std::lround(v * 255)); };
    uint32_t up = level(rising);
    uint32_t down = level(1 - rising);
    uint32_t r = 0;
    uint32_t g = 0;
    uint32_t b = 0;
    switch (static_cast<int>(sector) % 6) {
    case 0: r = 255; g = up; break;
    case 1: r = down; g = 255; break;
    case 2: g = 255; b = up; break;
    case 3: g = down; b = 255; break;
    case 4: r = up; b = 255; break;
    default: r = 255; b = down; break;
    }
    return 0xFF000000 | (r << 16) | (g << 8) | b;
}

} // namespace

std::string MainWindow(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    Box box = FrameBox(entry);
    WindowSurface(cr, box, 44);
    // The page area below the keyboard, where every page lays out its controls.
    Panel(cr, {15, 475, box.width - 30, box.height - 480});
    return {};
}

std::string MacroWindow(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    Box box = FrameBox(entry);
    WindowSurface(cr, box, 50);
    // The recording side (name, steps, record button) and the options side, side by
    // side as two columns; the options' panel reaches below the third check box and
    // leaves its headings (from x 390) a margin inside its edge.
    Panel(cr, {28, 70, 348, 340});
    Panel(cr, {380, 70, 450, 340});
    return {};
}

std::string Plate(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    Box box = FrameBox(entry);
    SkinCanvas::FillVerticalGradient(cr, box, kPanelRadius, Palette::kRaised, Palette::kRaisedPressed);
    SkinCanvas::Hairline(cr, box, kPanelRadius, Palette::kHairline);
    return {};
}

std::string Popup(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    Box box = FrameBox(entry);
    SkinCanvas::FillRounded(cr, box, kPanelRadius, Palette::kRaisedPressed);
    SkinCanvas::Hairline(cr, box, kPanelRadius, Palette::kHairline);
    return {};
}

std::string TipArrow(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    double w = entry.frameWidth;
    double h = entry.frameHeight;
    if (entry.argument == "left") {
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0.5, h / 2);
        cairo_line_to(cr, w, h);
    } else if (entry.argument == "right") {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w - 0.5, h / 2);
        cairo_line_to(cr, 0, h);
    } else if (entry.argument == "top") {
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, w / 2, 0.5);
        cairo_line_to(cr, w, h);
    } else {
        return "no tip arrow side " + entry.argument;
    }
    SkinCanvas::SetColour(cr, Palette::kRaisedPressed);
    cairo_fill_preserve(cr);
    SkinCanvas::SetColour(cr, Palette::kHairline);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return {};
}

std::string Separator(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    SkinCanvas::SetColour(cr, Palette::kHairline);
    cairo_rectangle(cr, 0, 0, entry.frameWidth, entry.frameHeight);
    cairo_fill(cr);
    return {};
}

std::string HueStrip(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    // Pure hues top to bottom: the picker reads the colour under the pointer from the
    // screen, so every row must be exactly the colour it shows.
    for (int row = 0; row < entry.frameHeight; ++row) {
        SkinCanvas::SetColour(cr, HueColour(360.0 * row / entry.frameHeight));
        cairo_rectangle(cr, 0, row, entry.frameWidth, 1);
        cairo_fill(cr);
    }
    return {};
}

namespace {

// A hue at full saturation faded towards a mid grey by amount 0..1.
uint32_t Faded(uint32_t colour, double amount)
{
    auto channel = [&](int shift) {
        double value = ((colour >> shift) & 0xFF) * (1 - amount) + 128 * amount;
        return static_cast<uint32_t>(std::lround(value)) << shift;
    };
    return 0xFF000000 | channel(16) | channel(8) | channel(0);
}

void Pixel(cairo_t* cr, int x, int y, uint32_t colour)
{
    SkinCanvas::SetColour(cr, colour);
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
}

} // namespace

std::string HueField(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    // Every hue left to right, full colour at the top fading to grey at the bottom:
    // the picture a picture palette picks from, one exact colour per pixel.
    for (int x = 0; x < entry.frameWidth; ++x) {
        uint32_t hue = HueColour(360.0 * x / entry.frameWidth);
        for (int y = 0; y < entry.frameHeight; ++y)
            Pixel(cr, x, y, Faded(hue, static_cast<double>(y) / (entry.frameHeight - 1)));
    }
    return {};
}

std::string HueWheel(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    // Hue around the centre, grey at the centre to full colour at the rim; outside
    // the rim the picture is clear.
    double radius = std::min(entry.frameWidth, entry.frameHeight) / 2.0;
    for (int y = 0; y < entry.frameHeight; ++y) {
        for (int x = 0; x < entry.frameWidth; ++x) {
            double dx = x + 0.5 - entry.frameWidth / 2.0;
            double dy = y + 0.5 - entry.frameHeight / 2.0;
            double distance = std::hypot(dx, dy);
            if (distance > radius)
                continue;
            double hue = std::atan2(-dy, dx) * 180 / M_PI;
            if (hue < 0)
                hue += 360;
            Pixel(cr, x, y, Faded(HueColour(hue), 1 - distance / radius));
        }
    }
    return {};
}

std::string Spinner(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext&)
{
    // Dots on a ring; the bright one moves on by one dot per frame, the ones behind
    // it fade out.
    constexpr int kDots = 8;
    double cx = entry.frameWidth / 2.0;
    double cy = entry.frameHeight / 2.0;
    double ring = std::min(cx, cy) - 4;
    for (int dot = 0; dot < kDots; ++dot) {
        int behind = (frame - dot + kDots * entry.frames) % kDots;
        double angle = 2 * M_PI * dot / kDots - M_PI / 2;
        double alpha = std::max(0.15, 1.0 - behind * 0.2);
        uint32_t colour = (static_cast<uint32_t>(std::lround(alpha * 255)) << 24) | (Palette::kAccent & 0xFFFFFF);
        SkinCanvas::SetColour(cr, colour);
        cairo_arc(cr, cx + ring * std::cos(angle), cy + ring * std::sin(angle), 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    return {};
}

std::string Logo(cairo_t* cr, const SkinEntry& entry, int frame, const LookContext& context)
{
    Popup(cr, entry, frame, context);
    double side = 48;
    DrawGlyph(cr, "keycap", {(entry.frameWidth - side) / 2, 16, side, side}, Palette::kAccent);
    return {};
}

std::string AppIcon(cairo_t* cr, const SkinEntry& entry, int, const LookContext&)
{
    Box box = FrameBox(entry);
    double radius = box.width * 0.22;
    SkinCanvas::FillVerticalGradient(cr, box, radius, Palette::kRaised, Palette::kWindowBottom);
    SkinCanvas::Hairline(cr, box, radius, Palette::kHairline);
    double side = box.width * 0.7;
    DrawGlyph(cr, "keycap", {(box.width - side) / 2, (box.height - side) / 2, side, side}, Palette::kAccent);
    return {};
}

} // namespace SurfaceLooks
