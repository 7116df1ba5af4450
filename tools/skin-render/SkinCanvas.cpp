/*
 * Implements the shared drawing helpers on top of cairo for shapes and Pango for text. Colours
 * arrive as packed ARGB words and are split into channels from 0 to 1 before they reach cairo.
 * Shapes are built by RoundedPath and then filled or stroked by the helpers that call it. Each
 * text call builds a fresh Pango layout from the family, pixel size and weight, so TextWidth
 * measures with the same font that CentredText draws with.
 */
#include "tools/skin-render/SkinCanvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace SkinCanvas {

namespace {

// Extracts one 8-bit channel as a value from 0 to 1: shift 24 is alpha, 16 red, 8 green and 0
// blue. For 0xFF39A5FF with shift 8 it gives 0xA5 / 255 ≈ 0.647.
double Channel(uint32_t argb, int shift)
{
    return ((argb >> shift) & 0xFF) / 255.0;
}

PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const std::string& family, double pixelSize,
                        TextWeight weight)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    // The absolute size is in device units times PANGO_SCALE, so a pixelSize of 9 draws 9 px
    // glyphs whatever the screen resolution.
    pango_font_description_set_absolute_size(font, pixelSize * PANGO_SCALE);
    pango_font_description_set_weight(font, weight == TextWeight::Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    // The layout copies the font description, so the description is freed as soon as it is set.
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

} // namespace

void SetColour(cairo_t* cr, uint32_t argb, double alphaScale)
{
    // alphaScale multiplies the colour's own alpha, so one palette entry can serve at several
    // opacities; kRaised (alpha 0xFF) with 0.8 fills at alpha 0.8.
    cairo_set_source_rgba(cr, Channel(argb, 16), Channel(argb, 8), Channel(argb, 0), Channel(argb, 24) * alphaScale);
}

void RoundedPath(cairo_t* cr, const Box& box, double radius)
{
    // The radius is clamped to half the shorter side so that the corner arcs never overlap; a 10 x
    // 6 box with radius 8 gets r = 3, which gives fully round ends.
    double r = std::min({radius, box.width / 2, box.height / 2});
    double right = box.x + box.width;
    double bottom = box.y + box.height;
    // Starting a new sub-path clears the current point, so the first arc is not joined to whatever
    // path came before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, right - r, box.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
    cairo_arc(cr, box.x + r, bottom - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, box.x + r, box.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillRounded(cairo_t* cr, const Box& box, double radius, uint32_t argb, double alphaScale)
{
    RoundedPath(cr, box, radius);
    SetColour(cr, argb, alphaScale);
    cairo_fill(cr);
}

void Hairline(cairo_t* cr, const Box& box, double radius, uint32_t argb, double alphaScale)
{
    // The box is inset by half a pixel so that the 1 px stroke, centred on the path, covers
    // exactly the box's outermost row of pixels. The radius shrinks by the same amount to stay
    // concentric, and never goes below zero.
    RoundedPath(cr, box.Inset(0.5), std::max(0.0, radius - 0.5));
    SetColour(cr, argb, alphaScale);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void FillVerticalGradient(cairo_t* cr, const Box& box, double radius, uint32_t topArgb, uint32_t bottomArgb)
{
    // The gradient runs from the box's top to its bottom along y alone, so it does not depend on
    // the box's width or x position.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.height);
    cairo_pattern_add_color_stop_rgba(gradient, 0, Channel(topArgb, 16), Channel(topArgb, 8), Channel(topArgb, 0),
                                      Channel(topArgb, 24));
    cairo_pattern_add_color_stop_rgba(gradient, 1, Channel(bottomArgb, 16), Channel(bottomArgb, 8),
                                      Channel(bottomArgb, 0), Channel(bottomArgb, 24));
    RoundedPath(cr, box, radius);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void LinePen(cairo_t* cr, uint32_t argb, double width)
{
    SetColour(cr, argb);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void CentredText(cairo_t* cr, const Box& box, const std::string& text, const std::string& family, double pixelSize,
                 uint32_t argb, TextWeight weight)
{
    PangoLayout* layout = MakeLayout(cr, text, family, pixelSize, weight);
    PangoRectangle ink{};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Centre the ink horizontally and the logical box vertically, then snap to whole
    // pixels so that the glyphs' stems stay sharp.
    double x = std::round(box.CentreX() - logical.width / 2.0 - logical.x);
    // logical.y is subtracted because the layout's logical box need not start at the layout
    // origin. In a 24 x 24 box at the origin, a logical height of 14 with y 0 gives y = round(12 -
    // 7 - 0) = 5.
    double y = std::round(box.CentreY() - logical.height / 2.0 - logical.y);
    cairo_move_to(cr, x, y);
    SetColour(cr, argb);
    pango_cairo_show_layout(cr, layout);
    // The layout is made anew on every call and released here once it has been drawn.
    g_object_unref(layout);
}

double TextWidth(cairo_t* cr, const std::string& text, const std::string& family, double pixelSize,
                 TextWeight weight)
{
    PangoLayout* layout = MakeLayout(cr, text, family, pixelSize, weight);
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    // This is the logical width in whole pixels, the same extent that CentredText centres on, so
    // DrawLegend's shrinking loop measures the box it will draw.
    return logical.width;
}

} // namespace SkinCanvas
