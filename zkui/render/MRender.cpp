/*
 * Implements the drawing layer on cairo and pango. An Image wraps a cairo surface whose device
 * scale maps logical pixels to stored pixels, and an HDC is a cairo context on such a surface.
 * Surfaces come from PNG files or memory through Adopt, which turns cairo's error surfaces into
 * null Images. Clip calls save the context state and expect RestoreClip after them. Drawing calls
 * either blend with the default operator or replace pixels with the source operator. Text goes
 * through pango layouts built by MakeLayout, and is measured on one shared 1-by-1 context.
 */
#include "zkui/render/MRender.h"

#include "platform/core/Log.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace ZKUI {
namespace {

constexpr const char* kLog = "zkui";

// cairo reports a failed creation through an error surface rather than null. This releases that
// surface and returns a null Image, so callers test only for null.
Image Adopt(cairo_surface_t* surface)
{
    if (!surface)
        return {};
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    return Image(surface, cairo_surface_destroy);
}

// ARGB keeps alpha in the top byte, then red, green and blue. For example, 0x80FF0000 gives red
// 1.0 at alpha 128/255, about 0.5. The colour is given straight, and cairo premultiplies it
// itself.
void SetSource(cairo_t* cr, ARGB colour)
{
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0,
        (colour >> 24) / 255.0);
}

void AddRect(cairo_t* cr, const CRect& rect) { cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height()); }

struct MemoryReader {
    const unsigned char* data;
    size_t left;
};

// cairo asks for exact byte counts. A request past the end fails the read, so truncated PNG data
// yields an error surface and a null Image instead of a read beyond data.
cairo_status_t ReadMemory(void* closure, unsigned char* out, unsigned int length)
{
    auto* reader = static_cast<MemoryReader*>(closure);
    if (length > reader->left)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data, length);
    reader->data += length;
    reader->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

// The caller owns the returned layout and must unref it.
PangoLayout* MakeLayout(cairo_t* cr, const TextFont& font, const std::string& text)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.face.c_str());
    // The size is set as absolute, in user-space units rather than points, and multiplied by
    // PANGO_SCALE, pango's fixed-point unit. A size below 1 is drawn at 1.
    pango_font_description_set_absolute_size(description, std::max(1, font.size) * PANGO_SCALE);
    pango_font_description_set_weight(description, font.style & FontStyleBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.style & FontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    // Underline and strikeout are layout attributes, not font-description fields. The list is
    // built only when one of them is set, and the layout keeps its own reference to it.
    if (font.style & (FontStyleUnderline | FontStyleStrikeout)) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.style & FontStyleUnderline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.style & FontStyleStrikeout)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

// One context for measuring, shared: measuring needs no surface of the caller's.
cairo_t* MeasuringContext()
{
    // Built once on first use. cairo_create keeps its own reference to the 1-by-1 surface, so
    // dropping ours here leaves the surface alive with the context.
    static cairo_t* context = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* cr = cairo_create(surface);
        cairo_surface_destroy(surface);
        return cr;
    }();
    return context;
}

} // namespace

// Only PNG is decoded here; any other format gives a null Image.
Image MRender::DecodeImageFile(const std::string& path) { return Adopt(cairo_image_surface_create_from_png(path.c_str())); }

Image MRender::LoadImageFromFile(const std::string& path)
{
    Image image = DecodeImageFile(path);
    if (!image)
        Platform::Log(Platform::LogLevel::Warning, kLog, "cannot load the image %s", path.c_str());
    return image;
}

Image MRender::LoadImageFromMemory(const unsigned char* data, size_t size)
{
    MemoryReader reader { data, size };
    Image image = Adopt(cairo_image_surface_create_from_png_stream(ReadMemory, &reader));
    if (!image)
        Platform::Log(Platform::LogLevel::Warning, kLog, "cannot decode an image of %zu bytes", size);
    return image;
}

// Returns the logical size: a surface 300 device pixels wide at scale 2 reports 150, and the
// division truncates.
CSize MRender::GetImageSize(const Image& image)
{
    if (!image)
        return {};
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(image.get(), &sx, &sy);
    return { static_cast<int>(cairo_image_surface_get_width(image.get()) / sx),
        static_cast<int>(cairo_image_surface_get_height(image.get()) / sy) };
}

Image MRender::CreateARGB32Bitmap(int width, int height, double scale)
{
    const int deviceWidth = static_cast<int>(std::max(1, width) * scale + 0.5);
    const int deviceHeight = static_cast<int>(std::max(1, height) * scale + 0.5);
    Image image = Adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, deviceWidth, deviceHeight));
    if (image)
        cairo_surface_set_device_scale(image.get(), scale, scale);
    return image;
}

// Only the horizontal scale is reported; a null Image counts as scale 1.
double MRender::GetScale(const Image& image)
{
    double sx = 1, sy = 1;
    if (image)
        cairo_surface_get_device_scale(image.get(), &sx, &sy);
    return sx;
}

// Adds a reference, so the caller keeps its own and the Image releases only the one it took.
Image MRender::WrapSurface(cairo_surface_t* surface)
{
    return surface ? Image(cairo_surface_reference(surface), cairo_surface_destroy) : Image();
}

// Returns 1 on success, and 0 for a null Image or a failed write.
int MRender::SaveBitmapToFile(const Image& image, const std::string& path)
{
    return image && cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// x and y are logical; after scaling they are truncated to device pixels. Points outside the
// surface give 0, as does a fully transparent pixel. Colour is un-premultiplied with rounding and
// capped at 255: stored red 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
ARGB MRender::GetPixel(const Image& image, int x, int y)
{
    if (!image)
        return 0;
    const double scale = GetScale(image);
    const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
    cairo_surface_t* surface = image.get();
    // Flushing makes pending drawing land in the memory read below.
    cairo_surface_flush(surface);
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(surface) || py >= cairo_image_surface_get_height(surface))
        return 0;
    const auto* row = cairo_image_surface_get_data(surface) + static_cast<size_t>(py) * cairo_image_surface_get_stride(surface);
    const uint32_t premultiplied = reinterpret_cast<const uint32_t*>(row)[px];
    const uint32_t alpha = premultiplied >> 24;
    if (alpha == 0)
        return 0;
    auto straight = [&](int shift) { return std::min<uint32_t>(255, (((premultiplied >> shift) & 0xFF) * 255 + alpha / 2) / alpha); };
    return (alpha << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
}

// The caller owns the context and must pass it back to FreeDC.
HDC MRender::CreateDC(const Image& image) { return image ? cairo_create(image.get()) : nullptr; }

void MRender::FreeDC(HDC dc)
{
    if (dc)
        cairo_destroy(dc);
}

double MRender::GetDCScale(HDC dc)
{
    double sx = 1, sy = 1;
    if (dc)
        cairo_surface_get_device_scale(cairo_get_target(dc), &sx, &sy);
    return sx;
}

// Each clip call pushes the context state and RestoreClip pops it. The calls must pair: an
// unmatched save keeps the clip for all later drawing on dc.
void MRender::ClipRect(HDC dc, const CRect& rect)
{
    cairo_save(dc);
    AddRect(dc, rect);
    cairo_clip(dc);
}

// The rectangles form one path, so the clip is their union; an empty span clips everything away.
void MRender::ClipRects(HDC dc, std::span<const CRect> rects)
{
    cairo_save(dc);
    for (const CRect& rect : rects)
        AddRect(dc, rect);
    cairo_clip(dc);
}

void MRender::RestoreClip(HDC dc) { cairo_restore(dc); }

// Fills into with the whole-pixel parts of the current clip inside rect, in user coordinates. into
// is cleared first, so a reused vector holds only this call's parts.
void MRender::ClipPartsWithin(HDC dc, const CRect& rect, std::vector<CRect>& into)
{
    into.clear();
    if (!dc || rect.IsRectEmpty())
        return;
    // When the clip cannot be expressed as rectangles the status is not success, and into stays
    // empty.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(dc);
    for (int i = 0; clip->status == CAIRO_STATUS_SUCCESS && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& part = clip->rectangles[i];
        // Only whole pixels count: a part edge inside a pixel leaves that pixel partly out.
        CRect inside(static_cast<int>(std::ceil(part.x)), static_cast<int>(std::ceil(part.y)),
            static_cast<int>(std::floor(part.x + part.width)), static_cast<int>(std::floor(part.y + part.height)));
        // A part starting at x 0.5 and 10 wide becomes columns 1 to 10; parts that miss rect are
        // dropped.
        if (inside.IntersectRect(inside, rect))
            into.push_back(inside);
    }
    cairo_rectangle_list_destroy(clip);
}

// Returns false for an empty rect, or when any whole pixel of rect lies outside the clip. For
// example, a 10-by-10 rect needs parts adding up to exactly 100.
bool MRender::ClipCovers(HDC dc, const CRect& rect)
{
    std::vector<CRect> parts;
    ClipPartsWithin(dc, rect, parts);
    // The clip's rectangles do not overlap, so their areas add up to rect's exactly when
    // they cover it.
    long long covered = 0;
    for (const CRect& part : parts)
        covered += static_cast<long long>(part.Width()) * part.Height();
    return !rect.IsRectEmpty() && covered == static_cast<long long>(rect.Width()) * rect.Height();
}

// Also moves the origin, so later drawing is relative to origin; RestoreClip undoes the
// translation together with the clip.
void MRender::ClipRectAt(HDC dc, const CRect& rect, CPoint origin)
{
    cairo_save(dc);
    AddRect(dc, rect);
    cairo_clip(dc);
    cairo_translate(dc, origin.x, origin.y);
}

// srcX to srcH are in the image's logical units. The source is scaled so the source rectangle
// fills dest: srcW 10 into a dest 20 wide doubles it. A null image or an empty source or dest
// draws nothing. Saving and restoring leaves the caller's clip and matrix unchanged.
void MRender::DrawImage(HDC dc, const Image& image, const CRect& dest, int srcX, int srcY, int srcW, int srcH, double alpha)
{
    if (!dc || !image || dest.IsRectEmpty() || srcW <= 0 || srcH <= 0)
        return;
    cairo_save(dc);
    AddRect(dc, dest);
    cairo_clip(dc);
    cairo_translate(dc, dest.left, dest.top);
    cairo_scale(dc, static_cast<double>(dest.Width()) / srcW, static_cast<double>(dest.Height()) / srcH);
    cairo_set_source_surface(dc, image.get(), -srcX, -srcY);
    // Stretched edges must not pull in the neighbouring frame of a strip.
    cairo_pattern_set_extend(cairo_get_source(dc), CAIRO_EXTEND_PAD);
    // At one-to-one size, nearest filtering copies pixels without the smoothing the default filter
    // adds at fractional positions.
    if (dest.Width() == srcW && dest.Height() == srcH)
        cairo_pattern_set_filter(cairo_get_source(dc), CAIRO_FILTER_NEAREST);
    // An alpha of 1 or more paints fully; below 1 the image is faded, and 0 leaves dest unchanged.
    if (alpha >= 1.0)
        cairo_paint(dc);
    else
        cairo_paint_with_alpha(dc, alpha);
    cairo_restore(dc);
}

void MRender::DrawImageFrame(HDC dc, const Image& image, const CRect& dest, int srcX, int srcY, int srcW, int srcH,
    int corner)
{
    DrawImageFrameMID(dc, image, dest, srcX, srcY, srcW, srcH, corner, corner, corner, corner);
}

// left, top, right and bottom are border widths shared by source and dest, so corners keep their
// size and only the edges and middle stretch. Example: with dest 100 wide, source 30 wide, and
// left and right of 10, the middle column stretches 10 source pixels over 80.
void MRender::DrawImageFrameMID(HDC dc, const Image& image, const CRect& dest, int srcX, int srcY, int srcW, int srcH,
    int left, int top, int right, int bottom)
{
    const int dx[4] = { dest.left, dest.left + left, dest.right - right, dest.right };
    const int dy[4] = { dest.top, dest.top + top, dest.bottom - bottom, dest.bottom };
    const int sx[4] = { srcX, srcX + left, srcX + srcW - right, srcX + srcW };
    const int sy[4] = { srcY, srcY + top, srcY + srcH - bottom, srcY + srcH };
    // Column by column, top to bottom: top-left, left edge, bottom-left, top edge, ...
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            DrawImage(dc, image, CRect(dx[column], dy[row], dx[column + 1], dy[row + 1]), sx[column], sy[row],
                sx[column + 1] - sx[column], sy[row + 1] - sy[row]);
}

// Replaces dest with the source's pixels, alpha included, instead of blending. Source point (srcX,
// srcY) lands on dest's top-left corner.
void MRender::BitBlt(HDC dc, const CRect& dest, const Image& source, int srcX, int srcY)
{
    if (!dc || !source || dest.IsRectEmpty())
        return;
    cairo_save(dc);
    cairo_set_operator(dc, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(dc, source.get(), dest.left - srcX, dest.top - srcY);
    cairo_pattern_set_filter(cairo_get_source(dc), CAIRO_FILTER_NEAREST);
    AddRect(dc, dest);
    cairo_fill(dc);
    cairo_restore(dc);
}

// Reads the surface behind dc through a separate context on image, so dc's own clip and transform
// do not touch the copy. from's top-left lands at to in image.
void MRender::CopyFromDC(HDC dc, const CRect& from, const Image& image, CPoint to)
{
    if (!dc || !image || from.IsRectEmpty())
        return;
    cairo_t* cr = cairo_create(image.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cairo_get_target(dc), to.x - from.left, to.y - from.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, to.x, to.y, from.Width(), from.Height());
    cairo_fill(cr);
    cairo_destroy(cr);
}

// Each rect is in image coordinates and takes the dc surface's pixels at that position plus
// origin. All rects are filled as one path in one pass.
void MRender::CopyFromDC(HDC dc, CPoint origin, const Image& image, std::span<const CRect> rects)
{
    if (!dc || !image || rects.empty())
        return;
    cairo_t* cr = cairo_create(image.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, cairo_get_target(dc), -origin.x, -origin.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    for (const CRect& rect : rects)
        AddRect(cr, rect);
    cairo_fill(cr);
    cairo_destroy(cr);
}

// Turns a colour whose red, green and blue are all zero into one with blue 1. Every other colour,
// and the top byte, stays unchanged.
void MRender::CheckAlphaColor(COLORREF& colour)
{
    if ((colour & 0xFFFFFF) == 0)
        colour += 1;
}

// Opaque and replacing rather than blending, so rect ends with exactly this colour whatever lay
// beneath.
void MRender::FillSolidRect(HDC dc, const CRect& rect, COLORREF colour) { ReplaceRect(dc, rect, ArgbFromColorRef(colour, 255)); }

// Blends with the context's current operator. No state is saved, so colour stays as dc's source
// afterwards.
void MRender::DrawColor(HDC dc, const CRect& rect, ARGB colour)
{
    if (!dc || rect.IsRectEmpty())
        return;
    SetSource(dc, colour);
    AddRect(dc, rect);
    cairo_fill(dc);
}

void MRender::ReplaceRect(HDC dc, const CRect& rect, ARGB colour)
{
    if (!dc || rect.IsRectEmpty())
        return;
    cairo_save(dc);
    cairo_set_operator(dc, CAIRO_OPERATOR_SOURCE);
    SetSource(dc, colour);
    AddRect(dc, rect);
    cairo_fill(dc);
    cairo_restore(dc);
}

// A vertical gradient runs from the top edge (from) to the bottom edge (to); otherwise it runs
// left to right. The context holds its own reference while the pattern is the source, so the
// pattern is released after the fill.
void MRender::DrawGradient(HDC dc, const CRect& rect, ARGB from, ARGB to, bool vertical)
{
    if (!dc || rect.IsRectEmpty())
        return;
    cairo_pattern_t* gradient = vertical ? cairo_pattern_create_linear(0, rect.top, 0, rect.bottom)
                                         : cairo_pattern_create_linear(rect.left, 0, rect.right, 0);
    auto stop = [&](double at, ARGB c) {
        cairo_pattern_add_color_stop_rgba(gradient, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
            (c & 0xFF) / 255.0, (c >> 24) / 255.0);
    };
    stop(0, from);
    stop(1, to);
    cairo_set_source(dc, gradient);
    AddRect(dc, rect);
    cairo_fill(dc);
    cairo_pattern_destroy(gradient);
}

void MRender::DrawRectangle(HDC dc, const CRect& rect, ARGB colour, int width)
{
    if (!dc || rect.IsRectEmpty() || width <= 0)
        return;
    // Inside the rectangle, on whole pixels, so a hairline stays one pixel wide.
    SetSource(dc, colour);
    cairo_set_line_width(dc, width);
    // With width 1 on a rect from 0 to 10, the path runs at 0.5 and 9.5, so the stroke covers
    // exactly columns 0 and 9.
    cairo_rectangle(dc, rect.left + width / 2.0, rect.top + width / 2.0, rect.Width() - width, rect.Height() - width);
    cairo_stroke(dc);
}

void MRender::DrawDottedRectangle(HDC dc, const CRect& rect, ARGB colour)
{
    if (!dc || rect.IsRectEmpty())
        return;
    // One pixel on, one off, as the system's dotted pen draws a selection frame.
    static constexpr double kDot[] = { 1.0, 1.0 };
    cairo_save(dc);
    SetSource(dc, colour);
    cairo_set_line_width(dc, 1);
    cairo_set_dash(dc, kDot, 2, 0);
    // The half-pixel offset puts the 1-pixel line on pixel centres along the rect's outermost rows
    // and columns.
    cairo_rectangle(dc, rect.left + 0.5, rect.top + 0.5, rect.Width() - 1, rect.Height() - 1);
    cairo_stroke(dc);
    cairo_restore(dc);
}

void MRender::DrawLine(HDC dc, CPoint from, CPoint to, ARGB colour, int width)
{
    if (!dc)
        return;
    SetSource(dc, colour);
    cairo_set_line_width(dc, width);
    // An odd width is moved half a pixel so it covers whole pixels: width 1 from (0,5) to (10,5)
    // is stroked at y 5.5 and fills row 5 only.
    const double half = width % 2 ? 0.5 : 0;
    cairo_move_to(dc, from.x + half, from.y + half);
    cairo_line_to(dc, to.x + half, to.y + half);
    cairo_stroke(dc);
}

void MRender::DrawEllipse(HDC dc, const CRect& rect, ARGB colour, int width)
{
    if (!dc || rect.IsRectEmpty() || width <= 0)
        return;
    // Radii shrink by half the width to keep the stroke inside rect: 20 by 10 at width 2 gives
    // radii 9 and 4. The path is built under a scaled matrix and the state restored before
    // stroking, so the circle becomes an ellipse while the line width stays even all round.
    const double inset = width / 2.0;
    cairo_save(dc);
    cairo_translate(dc, (rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    cairo_scale(dc, rect.Width() / 2.0 - inset, rect.Height() / 2.0 - inset);
    cairo_new_path(dc);
    cairo_arc(dc, 0, 0, 1, 0, 2 * G_PI);
    cairo_restore(dc);
    SetSource(dc, colour);
    cairo_set_line_width(dc, width);
    cairo_stroke(dc);
}

void MRender::DrawRoundRectange(HDC dc, int x, int y, int width, int height, int radius, ARGB colour, int lineWidth,
    bool fill, ARGB fillColour)
{
    if (!dc || width <= 0 || height <= 0)
        return;
    const double inset = lineWidth / 2.0;
    const double left = x + inset, top = y + inset, right = x + width - inset, bottom = y + height - inset;
    // The radius is clamped to half the shorter inner side. For 20 by 10 at line width 2, the
    // inner box is 18 by 8, so any radius above 4 becomes 4; a negative radius becomes 0, giving
    // square corners.
    const double r = std::clamp<double>(radius, 0, std::min(right - left, bottom - top) / 2);
    cairo_new_sub_path(dc);
    cairo_arc(dc, right - r, top + r, r, -G_PI / 2, 0);
    cairo_arc(dc, right - r, bottom - r, r, 0, G_PI / 2);
    cairo_arc(dc, left + r, bottom - r, r, G_PI / 2, G_PI);
    cairo_arc(dc, left + r, top + r, r, G_PI, 3 * G_PI / 2);
    cairo_close_path(dc);
    if (fill) {
        SetSource(dc, fillColour);
        // fill_preserve keeps the path for the stroke; the final new_path clears it when no stroke
        // used it up.
        cairo_fill_preserve(dc);
    }
    if (lineWidth > 0) {
        SetSource(dc, colour);
        cairo_set_line_width(dc, lineWidth);
        cairo_stroke(dc);
    }
    cairo_new_path(dc);
}

void MRender::DrawTextW(HDC dc, const CRect& rect, const std::string& text, ARGB colour, const TextFont& font, int align,
    int vAlign, bool wrap)
{
    // A null dc, empty text, empty rect or empty face draws nothing.
    if (!dc || text.empty() || rect.IsRectEmpty() || font.face.empty())
        return;
    PangoLayout* layout = MakeLayout(dc, font, text);
    // Wrapped text breaks at rect's width; -1 sets no width, so lines break only at the text's own
    // line breaks.
    pango_layout_set_width(layout, wrap ? rect.Width() * PANGO_SCALE : -1);
    pango_layout_set_alignment(layout, align == AlignCenter ? PANGO_ALIGN_CENTER
            : align == AlignRight                           ? PANGO_ALIGN_RIGHT
                                                            : PANGO_ALIGN_LEFT);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    // A 16-pixel-high text in a 30-pixel rect starts 7 below its top. Text taller than rect starts
    // above it and is cut by the clip below.
    const int y = vAlign == VAlignCenter ? rect.top + (rect.Height() - height) / 2
        : vAlign == VAlignBottom         ? rect.bottom - height
                                         : rect.top;
    // An unwrapped line is placed by its own width; a wrapped one aligns inside the layout.
    const int x = wrap || align == AlignLeft ? rect.left
        : align == AlignCenter               ? rect.left + (rect.Width() - width) / 2
                                             : rect.right - width;
    cairo_save(dc);
    AddRect(dc, rect);
    cairo_clip(dc);
    SetSource(dc, colour);
    cairo_move_to(dc, x, y);
    pango_cairo_show_layout(dc, layout);
    cairo_restore(dc);
    g_object_unref(layout);
}

// Measures without drawing. A width of 0 or less means no wrapping, so the bounds are those of the
// unbroken lines; empty text or face gives 0 by 0.
CSize MRender::GetTextBounds(const TextFont& font, const std::string& text, int width)
{
    if (text.empty() || font.face.empty())
        return {};
    PangoLayout* layout = MakeLayout(MeasuringContext(), font, text);
    if (width > 0)
        pango_layout_set_width(layout, width * PANGO_SCALE);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return { w, h };
}

// Uses the same arithmetic as the unwrapped case of DrawTextW. An item larger than rect gets a
// negative offset when centred: 40 in 30 starts 5 before rect.left.
CPoint MRender::GetOriginPoint(const CRect& rect, int itemW, int itemH, int align, int vAlign)
{
    const int x = align == AlignCenter ? rect.left + (rect.Width() - itemW) / 2
        : align == AlignRight          ? rect.right - itemW
                                       : rect.left;
    const int y = vAlign == VAlignCenter ? rect.top + (rect.Height() - itemH) / 2
        : vAlign == VAlignBottom         ? rect.bottom - itemH
                                         : rect.top;
    return { x, y };
}

// rect is logical and is scaled and clamped to the surface, so 0 to 10 at scale 1.5 covers device
// pixels 0 to 14. In premultiplied ARGB a zero-alpha pixel has zero colour; a pixel with colour
// but zero alpha is made fully opaque with its colour bytes kept.
void MRender::RepairLayeredAlpha(const Image& surface, const CRect& rect)
{
    if (!surface)
        return;
    cairo_surface_t* s = surface.get();
    // Flushing before, and marking dirty after, is needed because the pixels change in memory
    // outside cairo's drawing calls.
    cairo_surface_flush(s);
    const double scale = GetScale(surface);
    const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
    const int left = std::max(0, static_cast<int>(rect.left * scale)), right = std::min(width, static_cast<int>(rect.right * scale));
    const int top = std::max(0, static_cast<int>(rect.top * scale)), bottom = std::min(height, static_cast<int>(rect.bottom * scale));
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = left; x < right; ++x)
            if ((row[x] >> 24) == 0 && (row[x] & 0xFFFFFF) != 0)
                row[x] |= 0xFF000000;
    }
    cairo_surface_mark_dirty(s);
}

} // namespace ZKUI
