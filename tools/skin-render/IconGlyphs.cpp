/*
 * Draws named line-art glyphs designed on a 24-unit square. Glyphs builds the name-to-drawing
 * table once, on first use. DrawGlyph looks a name up, moves the grid to the box's corner, scales
 * it by the box width, sets the pen, and runs the drawing between save and restore so the
 * context's state comes back unchanged. The helpers each end in their own stroke or fill, so a
 * glyph is a run of separate strokes made with the one pen.
 */
#include "tools/skin-render/IconGlyphs.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

using SkinCanvas::Box;

namespace {

void Line(cairo_t* cr, std::initializer_list<std::pair<double, double>> points)
{
    // Moves to the first point, lines to the rest, then strokes; an empty list strokes an empty
    // path and draws nothing.
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_stroke(cr);
}

void Circle(cairo_t* cr, double x, double y, double radius, bool filled = false)
{
    // A new sub-path keeps the arc from being joined by a line to any point left over in the path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    if (filled)
        cairo_fill(cr);
    else
        cairo_stroke(cr);
}

void Wave(cairo_t* cr, double y, double amplitude)
{
    cairo_move_to(cr, 3, y);
    // One hump up and one down across x 3 to 21. Each peaks at three quarters of amplitude,
    // because both control points sit at the full amplitude.
    cairo_curve_to(cr, 6, y - amplitude, 9, y - amplitude, 12, y);
    cairo_curve_to(cr, 15, y + amplitude, 18, y + amplitude, 21, y);
    cairo_stroke(cr);
}

void Bulb(cairo_t* cr)
{
    // The end angle is below the start, so cairo raises it by 2π. The arc then runs from the lower
    // left over the top to the lower right, leaving the base open for the neck lines.
    cairo_arc(cr, 12, 10, 6, 3 * M_PI / 4, M_PI / 4);
    cairo_line_to(cr, 14.5, 16);
    cairo_line_to(cr, 9.5, 16);
    cairo_close_path(cr);
    cairo_stroke(cr);
    Line(cr, {{9.5, 19}, {14.5, 19}});
    Line(cr, {{10.5, 21.5}, {13.5, 21.5}});
}

void Box24(cairo_t* cr)
{
    Line(cr, {{8, 11}, {5, 11}, {5, 20}, {19, 20}, {19, 11}, {16, 11}});
}

// A plug rather than the USB trident: the trident's branches run together at 16 px.
void Plug(cairo_t* cr)
{
    Line(cr, {{9, 3}, {9, 8}});
    Line(cr, {{15, 3}, {15, 8}});
    SkinCanvas::RoundedPath(cr, {6, 8, 12, 8}, 2);
    cairo_stroke(cr);
    Line(cr, {{12, 16}, {12, 21}});
}

using GlyphDrawing = std::function<void(cairo_t*)>;

const std::map<std::string, GlyphDrawing, std::less<>>& Glyphs()
{
    // std::less<> lets find take a string_view without building a std::string.
    static const std::map<std::string, GlyphDrawing, std::less<>> glyphs = {
        {"close", [](cairo_t* cr) { Line(cr, {{7, 7}, {17, 17}}); Line(cr, {{17, 7}, {7, 17}}); }},
        {"minimise", [](cairo_t* cr) { Line(cr, {{6, 13}, {18, 13}}); }},
        {"usb", Plug},
        {"usb_none",
         [](cairo_t* cr) {
             Plug(cr);
             Line(cr, {{4, 20}, {20, 4}});
         }},
        {"upgrade",
         [](cairo_t* cr) {
             Line(cr, {{12, 16}, {12, 4}});
             Line(cr, {{7, 9}, {12, 4}, {17, 9}});
             Line(cr, {{5, 20}, {19, 20}});
         }},
        {"help",
         [](cairo_t* cr) {
             Circle(cr, 12, 12, 9);
             // The hook of the question mark: the arc runs from the left over the top round to
             // 72°, then a line goes straight down to y 14.
             cairo_arc(cr, 12, 9.5, 3, M_PI, M_PI / 2.5);
             cairo_line_to(cr, 12, 14);
             cairo_stroke(cr);
             Circle(cr, 12, 17.3, 1.1, true);
         }},
        {"chevron_down", [](cairo_t* cr) { Line(cr, {{7, 10}, {12, 15}, {17, 10}}); }},
        {"chevron_right", [](cairo_t* cr) { Line(cr, {{10, 7}, {15, 12}, {10, 17}}); }},
        {"trash",
         [](cairo_t* cr) {
             Line(cr, {{5, 7}, {19, 7}});
             Line(cr, {{10, 7}, {10, 4}, {14, 4}, {14, 7}});
             Line(cr, {{7, 7}, {8, 20}, {16, 20}, {17, 7}});
             Line(cr, {{12, 10.5}, {12, 16.5}});
         }},
        {"pencil",
         [](cairo_t* cr) {
             Line(cr, {{5, 19}, {6, 15}, {16, 5}, {19, 8}, {9, 18}, {5, 19}});
             Line(cr, {{14, 7}, {17, 10}});
         }},
        {"export",
         [](cairo_t* cr) {
             Box24(cr);
             Line(cr, {{12, 15}, {12, 3}});
             Line(cr, {{8, 7}, {12, 3}, {16, 7}});
         }},
        {"import",
         [](cairo_t* cr) {
             Box24(cr);
             Line(cr, {{12, 3}, {12, 15}});
             Line(cr, {{8, 11}, {12, 15}, {16, 11}});
         }},
        {"bulb", Bulb},
        {"add_light",
         [](cairo_t* cr) {
             cairo_save(cr);
             // The bulb moves 2 to the left inside save and restore, making room for the plus at
             // the top right without shifting the plus.
             cairo_translate(cr, -2, 0);
             Bulb(cr);
             cairo_restore(cr);
             Line(cr, {{19, 3}, {19, 9}});
             Line(cr, {{16, 6}, {22, 6}});
         }},
        {"save_light",
         [](cairo_t* cr) {
             SkinCanvas::RoundedPath(cr, {5, 5, 14, 14}, 2);
             cairo_stroke(cr);
             Line(cr, {{9, 5}, {9, 9}, {15, 9}, {15, 5}});
             Line(cr, {{8.5, 19}, {8.5, 14}, {15.5, 14}, {15.5, 19}});
         }},
        {"continued",
         [](cairo_t* cr) {
             Circle(cr, 12, 12, 3.5, true);
             for (int ray = 0; ray < 8; ++ray) {
                 // Eight rays, one every 45°, run from radius 6.5 to 9 around the filled centre.
                 double angle = ray * M_PI / 4;
                 Line(cr, {{12 + 6.5 * std::cos(angle), 12 + 6.5 * std::sin(angle)},
                           {12 + 9 * std::cos(angle), 12 + 9 * std::sin(angle)}});
             }
         }},
        {"fallenflowers",
         [](cairo_t* cr) {
             Circle(cr, 8, 7, 2.5);
             Circle(cr, 17, 11, 2.5);
             Circle(cr, 10, 18, 2.5);
             Line(cr, {{4, 3}, {5.5, 4.5}});
             Line(cr, {{13, 7}, {14.5, 8.5}});
             Line(cr, {{6, 14}, {7.5, 15.5}});
         }},
        {"colorful",
         [](cairo_t* cr) {
             Circle(cr, 9, 10, 5);
             Circle(cr, 15, 10, 5);
             Circle(cr, 12, 15, 5);
         }},
        {"breathing", [](cairo_t* cr) { Wave(cr, 12, 8); }},
        {"spectrumcycle",
         [](cairo_t* cr) {
             // A 300° arc whose 60° gap is centred at the top. The arrowhead sits at the arc's
             // start, at -60°, computed from the same angle.
             cairo_arc(cr, 12, 12, 7, -M_PI / 3, 4 * M_PI / 3);
             cairo_stroke(cr);
             double tipX = 12 + 7 * std::cos(-M_PI / 3);
             double tipY = 12 + 7 * std::sin(-M_PI / 3);
             Line(cr, {{tipX - 4, tipY - 1}, {tipX, tipY}, {tipX + 1, tipY + 4}});
         }},
        {"series",
         [](cairo_t* cr) {
             Line(cr, {{5, 19}, {5, 15}});
             Line(cr, {{10, 19}, {10, 11}});
             Line(cr, {{15, 19}, {15, 8}});
             Line(cr, {{20, 19}, {20, 4}});
         }},
        {"adrift",
         [](cairo_t* cr) {
             Wave(cr, 8, 4);
             Wave(cr, 16, 4);
         }},
        {"pointing",
         [](cairo_t* cr) {
             Circle(cr, 12, 12, 7.5);
             Circle(cr, 12, 12, 2.5, true);
         }},
        {"eggshells",
         [](cairo_t* cr) {
             cairo_save(cr);
             cairo_translate(cr, 12, 12.5);
             // The scaling shapes the unit circle into a 13 by 17 ellipse inside save and restore.
             // The stroke comes after restore, so the pen width is not stretched.
             cairo_scale(cr, 6.5, 8.5);
             cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
             cairo_restore(cr);
             cairo_stroke(cr);
             Line(cr, {{5.5, 12}, {9, 10}, {11, 14}, {14, 11}, {18.5, 13}});
         }},
        {"keycap",
         [](cairo_t* cr) {
             SkinCanvas::RoundedPath(cr, {3, 4, 18, 17}, 3);
             cairo_stroke(cr);
             SkinCanvas::RoundedPath(cr, {7, 7, 10, 8}, 2);
             cairo_fill(cr);
         }},
    };
    return glyphs;
}

} // namespace

bool DrawGlyph(cairo_t* cr, std::string_view name, const Box& box, uint32_t argb)
{
    // Unknown names draw nothing and return false.
    auto glyph = Glyphs().find(name);
    if (glyph == Glyphs().end())
        return false;
    // Only the width sets the scale, so a box that is not square still gets a square glyph. A
    // 16-wide box gives scale 2/3 and a 1.5 px pen, which is 2.25 grid units; from 20 wide the pen
    // is 2 px.
    double scale = box.width / 24.0;
    double penPixels = box.width < 20 ? 1.5 : 2.0;
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, scale, scale);
    SkinCanvas::LinePen(cr, argb, penPixels / scale);
    glyph->second(cr);
    cairo_restore(cr);
    return true;
}
