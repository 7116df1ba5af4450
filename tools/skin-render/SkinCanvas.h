#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

// Drawing helpers in the suite's look, on a cairo context whose origin is the top-left
// corner of the frame being drawn. Coordinates are pixels; a rectangle's edges lie on
// pixel boundaries, and hairlines are stroked half a pixel inside them so that a 1 px
// line covers exactly one row of pixels.
namespace SkinCanvas {

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Box Inset(double by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
    double CentreX() const { return x + width / 2; }
    double CentreY() const { return y + height / 2; }
};

void SetColour(cairo_t* cr, uint32_t argb, double alphaScale = 1.0);
void RoundedPath(cairo_t* cr, const Box& box, double radius);
void FillRounded(cairo_t* cr, const Box& box, double radius, uint32_t argb, double alphaScale = 1.0);
// A 1 px outline inside the box.
void Hairline(cairo_t* cr, const Box& box, double radius, uint32_t argb, double alphaScale = 1.0);
// The one vertical gradient that large surfaces carry.
void FillVerticalGradient(cairo_t* cr, const Box& box, double radius, uint32_t topArgb, uint32_t bottomArgb);
// A 2 px round-capped line pen in the given colour.
void LinePen(cairo_t* cr, uint32_t argb, double width = 2.0);

enum class TextWeight { Regular, Bold };
// Draws text centred in the box with the given family and pixel size.
void CentredText(cairo_t* cr, const Box& box, const std::string& text, const std::string& family, double pixelSize,
                 uint32_t argb, TextWeight weight = TextWeight::Regular);
// Width in pixels that the text takes.
double TextWidth(cairo_t* cr, const std::string& text, const std::string& family, double pixelSize,
                 TextWeight weight = TextWeight::Regular);

} // namespace SkinCanvas
