/*
 * Writes copies, fills and blends straight into the memory of a cairo ARGB32 image surface,
 * reproducing cairo and pixman rounding so results match the slower drawing path bit for bit. Of
 * accepts a context only when it maps logical pixels one to one onto an image surface, and flushes
 * it first so pending cairo drawing is in memory. Each public operation maps its rectangle onto
 * the surface with Place or PlaceFrom, writes rows through Row, and ends with Written so cairo
 * learns the memory changed. Blending works on premultiplied pixels, four at a time through vector
 * types with a scalar tail for the last one to three.
 */
#include "zkui/render/PixelCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace ZKUI {
namespace {

// Four pixels as bytes, and two of them widened so that a product of two bytes fits.
// The suite's optimisation level keeps plain per-byte loops scalar; these run over every
// pixel of every changed key.
using FourPixels = uint8_t __attribute__((vector_size(16)));
using TwoPixels = uint8_t __attribute__((vector_size(8)));
using TwoWide = uint16_t __attribute__((vector_size(16)));
using FourWords = uint32_t __attribute__((vector_size(16)));

// x·a/255 rounded as pixman rounds it, so that the result matches cairo to the bit.
inline TwoWide Times(TwoWide x, TwoWide a)
{
    // Adding 0x80 and then t >> 8 divides by 255 with rounding: x = 255, a = 255 gives t = 65153,
    // then (65153 + 254) >> 8 = 255; x = 128, a = 127 gives 64, the rounded 63.75.
    const TwoWide t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t Times(uint32_t x, uint32_t a)
{
    const uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// source over destination, premultiplied, four pixels at a time: source + destination ·
// inverse, where inverse holds 255 − source alpha; byte by byte held at 255 as pixman's
// saturating add is.
inline FourPixels Over(FourPixels sources, FourPixels destinations, FourPixels inverses)
{
    // Bytes are widened to 16 bits in two halves of eight, because a byte times a byte needs up to
    // 16 bits.
    const TwoWide lowDestinations = __builtin_convertvector(
        __builtin_shufflevector(destinations, destinations, 0, 1, 2, 3, 4, 5, 6, 7), TwoWide);
    const TwoWide highDestinations = __builtin_convertvector(
        __builtin_shufflevector(destinations, destinations, 8, 9, 10, 11, 12, 13, 14, 15), TwoWide);
    const TwoWide lowInverses = __builtin_convertvector(__builtin_shufflevector(inverses, inverses, 0, 1, 2, 3, 4, 5, 6, 7), TwoWide);
    const TwoWide highInverses
        = __builtin_convertvector(__builtin_shufflevector(inverses, inverses, 8, 9, 10, 11, 12, 13, 14, 15), TwoWide);
    const TwoPixels low = __builtin_convertvector(Times(lowDestinations, lowInverses), TwoPixels);
    const TwoPixels high = __builtin_convertvector(Times(highDestinations, highInverses), TwoPixels);
    const FourPixels kept = __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Byte addition wraps, so a byte that overflowed ends up smaller than its source byte.
    const FourPixels sum = sources + kept;
    // The comparison yields all-ones bytes where the sum wrapped, and OR-ing them in saturates
    // those bytes to 255.
    return sum | reinterpret_cast<FourPixels>(sum < sources);
}

// The same for one pixel.
inline uint32_t Over(uint32_t source, uint32_t destination)
{
    // The same inverse serves all four channels, the alpha byte included, so the result's alpha is
    // source alpha plus destination alpha times the inverse.
    const uint32_t inverse = 255 - (source >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min<uint32_t>(255, ((source >> shift) & 0xFF) + Times((destination >> shift) & 0xFF, inverse)) << shift;
    return out;
}

inline FourPixels Load(const uint32_t* at)
{
    FourPixels pixels;
    std::memcpy(&pixels, at, sizeof pixels);
    return pixels;
}

inline void Store(uint32_t* at, FourPixels pixels) { std::memcpy(at, &pixels, sizeof pixels); }

// Each pixel's 255 − alpha in all four of its bytes.
inline FourPixels InverseAlphas(FourPixels pixels)
{
    FourWords words;
    std::memcpy(&words, &pixels, sizeof words);
    // The shift isolates each pixel's alpha, and multiplying by 0x01010101 copies 255 − alpha into
    // every byte, so byte order within the pixel does not matter.
    words = 255 - (words >> 24);
    words *= 0x01010101u;
    FourPixels out;
    std::memcpy(&out, &words, sizeof out);
    return out;
}

void BlendRow(uint32_t* row, int count, uint32_t source)
{
    // The source colour and its inverse are the same for the whole row, so they are built once
    // outside the loop.
    const FourPixels sources = reinterpret_cast<FourPixels>(FourWords { source, source, source, source });
    const FourPixels inverses = InverseAlphas(sources);
    int x = 0;
    for (; x + 4 <= count; x += 4)
        Store(row + x, Over(sources, Load(row + x), inverses));
    for (; x < count; ++x)
        row[x] = Over(source, row[x]);
}

void BlendImageRow(uint32_t* row, const uint32_t* source, int count)
{
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        // A picture is mostly opaque or clear; those pixels need no arithmetic (pixman
        // skips it too, with the same result).
        const uint32_t all = source[x] & source[x + 1] & source[x + 2] & source[x + 3];
        const uint32_t any = source[x] | source[x + 1] | source[x + 2] | source[x + 3];
        // Four all-zero pixels leave the destination unchanged and are skipped.
        if (any == 0)
            continue;
        const FourPixels sources = Load(source + x);
        Store(row + x, all >= 0xFF000000 ? sources : Over(sources, Load(row + x), InverseAlphas(sources)));
    }
    // The last one to three pixels go through the scalar Over without the shortcuts, which give
    // the same result.
    for (; x < count; ++x)
        row[x] = Over(source[x], row[x]);
}

// RGB24 leaves the top byte undefined, so readers treat such an image as opaque and force its
// alpha.
bool Opaque(cairo_surface_t* image) { return cairo_image_surface_get_format(image) == CAIRO_FORMAT_RGB24; }

// Row y of an image surface, from its column x on.
const uint32_t* SourceRow(cairo_surface_t* image, int x, int y)
{
    // The stride is in bytes, so the offset is added to the byte pointer before the cast and the
    // column after it.
    return reinterpret_cast<const uint32_t*>(
               cairo_image_surface_get_data(image) + static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(image))
        + x;
}

} // namespace

PixelCanvas::PixelCanvas(cairo_surface_t* target, CPoint origin)
    : m_target(target)
    , m_data(cairo_image_surface_get_data(target))
    , m_stride(cairo_image_surface_get_stride(target))
    , m_width(cairo_image_surface_get_width(target))
    , m_height(cairo_image_surface_get_height(target))
    , m_origin(origin)
{
}

std::optional<PixelCanvas> PixelCanvas::Of(HDC dc, CPoint origin)
{
    // A null or failed context gets no canvas, and the caller falls back to drawing through
    // MRender.
    if (!dc || cairo_status(dc) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    cairo_surface_t* target = cairo_get_target(dc);
    // Inside a pushed group cairo draws onto another surface than the target, so writing the
    // target directly would land in the wrong place.
    if (cairo_get_group_target(dc) != target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE
        || cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    double scaleX = 0, scaleY = 0, offsetX = 1, offsetY = 1;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_matrix_t matrix;
    cairo_get_matrix(dc, &matrix);
    // Any device scale, device offset or non-identity matrix would need coordinate conversion the
    // canvas does not do.
    if (scaleX != 1 || scaleY != 1 || offsetX != 0 || offsetY != 0 || matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0
        || matrix.yx != 0 || matrix.x0 != 0 || matrix.y0 != 0)
        return std::nullopt;
    // Flushing makes drawing that cairo still holds land in memory before the canvas reads or
    // overwrites it.
    cairo_surface_flush(target);
    if (!cairo_image_surface_get_data(target))
        return std::nullopt;
    return PixelCanvas(target, origin);
}

bool PixelCanvas::Takes(const Image& image)
{
    // The image is checked before any image-surface query, so a null or non-image surface is
    // rejected first.
    if (!image || cairo_surface_get_type(image.get()) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    const cairo_format_t format = cairo_image_surface_get_format(image.get());
    double scaleX = 0, scaleY = 0;
    cairo_surface_get_device_scale(image.get(), &scaleX, &scaleY);
    return (format == CAIRO_FORMAT_ARGB32 || format == CAIRO_FORMAT_RGB24) && scaleX == 1 && scaleY == 1;
}

uint32_t PixelCanvas::PremultipliedAsCairo(ARGB colour)
{
    // cairo keeps a source colour as doubles, premultiplies them into 16 bits each with
    // rounding, and pixman takes the high byte of those.
    const double alpha = (colour >> 24) / 255.0;
    // Example: colour 0x80FF0000 gives alpha 128/255, red 1.0 × 128/255 × 65535 = 32896, high byte
    // 128, so the result is 0x80800000.
    const auto channel = [&](int shift, double factor) {
        const double value = ((colour >> shift) & 0xFF) / 255.0;
        return static_cast<uint32_t>(static_cast<uint16_t>(value * factor * 65535.0 + 0.5) >> 8) << shift;
    };
    return channel(24, 1.0) | channel(16, alpha) | channel(8, alpha) | channel(0, alpha);
}

bool PixelCanvas::Place(const CRect& rect, CRect& onSurface) const
{
    CRect moved = rect;
    moved.OffsetRect(m_origin.x, m_origin.y);
    // The result is relative to the surface's own top-left; a rectangle fully off the surface
    // makes the operation do nothing.
    return onSurface.IntersectRect(moved, CRect(0, 0, m_width, m_height));
}

void PixelCanvas::Written(const CRect& onSurface) const
{
    // Written pixels must be marked dirty, or cairo may keep using stale copies of them.
    cairo_surface_mark_dirty_rectangle(m_target, onSurface.left, onSurface.top, onSurface.Width(), onSurface.Height());
}

bool PixelCanvas::PlaceFrom(const CRect& rect, const Image& image, CPoint from, CRect& onSurface, CRect& inSource) const
{
    if (!Takes(image) || !Place(rect, onSurface))
        return false;
    cairo_surface_t* source = image.get();
    cairo_surface_flush(source);
    if (!cairo_image_surface_get_data(source))
        return false;
    // Only what the image has is drawn: the keyboard's callers stay within it.
    const CPoint shift(from.x - rect.left - m_origin.x, from.y - rect.top - m_origin.y);
    inSource = onSurface;
    inSource.OffsetRect(shift.x, shift.y);
    // After the cut to the image's size, onSurface is mapped back so both rectangles cover the
    // same pixels.
    if (!inSource.IntersectRect(inSource, CRect(0, 0, cairo_image_surface_get_width(source), cairo_image_surface_get_height(source))))
        return false;
    onSurface = inSource;
    onSurface.OffsetRect(-shift.x, -shift.y);
    return true;
}

void PixelCanvas::Copy(const CRect& rect, const Image& image, CPoint from)
{
    CRect onSurface, inSource;
    if (!PlaceFrom(rect, image, from, onSurface, inSource))
        return;
    const bool opaque = Opaque(image.get());
    for (int y = 0; y < onSurface.Height(); ++y) {
        const uint32_t* in = SourceRow(image.get(), inSource.left, inSource.top + y);
        uint32_t* out = Row(onSurface.top + y) + onSurface.left;
        // RGB24 pixels get alpha 255; ARGB32 pixels are already premultiplied and are copied byte
        // for byte.
        if (opaque)
            std::transform(in, in + onSurface.Width(), out, [](uint32_t pixel) { return pixel | 0xFF000000; });
        else
            std::memcpy(out, in, static_cast<size_t>(onSurface.Width()) * sizeof(uint32_t));
    }
    Written(onSurface);
}

void PixelCanvas::FillRow(int y, int left, int right, uint32_t pixel)
{
    uint32_t* row = Row(y);
    const FourPixels pixels = reinterpret_cast<FourPixels>(FourWords { pixel, pixel, pixel, pixel });
    int x = left;
    for (; x + 4 <= right; x += 4)
        Store(row + x, pixels);
    for (; x < right; ++x)
        row[x] = pixel;
}

void PixelCanvas::Fill(const CRect& rect, ARGB colour)
{
    CRect onSurface;
    if (!Place(rect, onSurface))
        return;
    // The fill writes the premultiplied pixel cairo would make, with no blending with what was
    // there.
    const uint32_t pixel = PremultipliedAsCairo(colour);
    for (int y = onSurface.top; y < onSurface.bottom; ++y)
        FillRow(y, onSurface.left, onSurface.right, pixel);
    Written(onSurface);
}

// This is the blend the scalar tail of Blend performs for one pixel.
uint32_t PixelCanvas::Blended(ARGB colour, uint32_t below) { return Over(PremultipliedAsCairo(colour), below); }

const PixelCanvas::OverTable& PixelCanvas::OverTableFor(uint32_t below)
{
    // A table already built for this below is reused.
    for (const OverTable& table : m_overTables)
        if (table.below == below)
            return table;
    OverTable& table = m_overTables[m_olderTable];
    // The two slots are overwritten in turn on each miss, however often either one was hit.
    m_olderTable = 1 - m_olderTable;
    // Two alphas at a time: below's four channels twice, each pair times its 255 − alpha.
    const TwoWide channels = __builtin_convertvector(
        reinterpret_cast<TwoPixels>(static_cast<uint64_t>(below) | (static_cast<uint64_t>(below) << 32)), TwoWide);
    // Each step fills two entries, alpha and alpha + 1, so 128 steps cover all 256.
    for (uint16_t alpha = 0; alpha < 256; alpha += 2) {
        const uint16_t first = 255 - alpha, second = 254 - alpha;
        const TwoPixels kept = __builtin_convertvector(
            Times(channels, TwoWide { first, first, first, first, second, second, second, second }), TwoPixels);
        // The eight bytes written are the kept pixels for alpha and alpha + 1, next to each other.
        std::memcpy(&table.kept[alpha], &kept, sizeof kept);
    }
    table.below = below;
    return table;
}

void PixelCanvas::PaintImageOver(const CRect& rect, const Image& image, CPoint from, uint32_t below)
{
    CRect onSurface, inSource;
    if (!Place(rect, onSurface))
        return;
    const CRect whole = onSurface;
    // If the image is missing, unreadable or smaller than the rectangle, the whole rectangle first
    // becomes below, so the parts the image misses still show it.
    if (!PlaceFrom(rect, image, from, onSurface, inSource) || onSurface != whole) {
        // Where the image does not reach, below stays as it is.
        for (int y = whole.top; y < whole.bottom; ++y)
            FillRow(y, whole.left, whole.right, below);
        Written(whole);
        // PlaceFrom runs again so onSurface and inSource hold the image's part, not the whole
        // rectangle.
        if (!PlaceFrom(rect, image, from, onSurface, inSource))
            return;
    }
    // An opaque image hides below entirely, so a plain copy gives the same pixels.
    if (Opaque(image.get())) {
        Copy(rect, image, from);
        return;
    }
    // The result depends only on the image pixel and below, never on the old surface content, so
    // where the image covers the whole rectangle no fill is needed first.
    const std::array<uint32_t, 256>& table = OverTableFor(below).kept;
    for (int y = 0; y < onSurface.Height(); ++y) {
        const uint32_t* in = SourceRow(image.get(), inSource.left, inSource.top + y);
        uint32_t* out = Row(onSurface.top + y) + onSurface.left;
        const int count = onSurface.Width();
        int x = 0;
        for (; x + 4 <= count; x += 4) {
            // table[alpha] is below with each channel scaled by 255 − alpha, the destination term
            // of Over, looked up instead of computed.
            const FourWords kept { table[in[x] >> 24], table[in[x + 1] >> 24], table[in[x + 2] >> 24], table[in[x + 3] >> 24] };
            const FourPixels sources = Load(in + x);
            const FourPixels sum = sources + reinterpret_cast<FourPixels>(kept);
            Store(out + x, sum | reinterpret_cast<FourPixels>(sum < sources));
        }
        // The tail computes the same value as the table directly.
        for (; x < count; ++x)
            out[x] = Over(in[x], below);
    }
    Written(onSurface);
}

void PixelCanvas::Blend(const CRect& rect, ARGB colour)
{
    CRect onSurface;
    if (!Place(rect, onSurface))
        return;
    const uint32_t pixel = PremultipliedAsCairo(colour);
    for (int y = onSurface.top; y < onSurface.bottom; ++y)
        BlendRow(Row(y) + onSurface.left, onSurface.Width(), pixel);
    Written(onSurface);
}

void PixelCanvas::BlendImage(const CRect& rect, const Image& image, CPoint from)
{
    // Takes comes first because Opaque queries the image's format, which needs a valid image
    // surface.
    if (Takes(image) && Opaque(image.get())) {
        Copy(rect, image, from);
        return;
    }
    CRect onSurface, inSource;
    if (!PlaceFrom(rect, image, from, onSurface, inSource))
        return;
    for (int y = 0; y < onSurface.Height(); ++y)
        BlendImageRow(Row(onSurface.top + y) + onSurface.left, SourceRow(image.get(), inSource.left, inSource.top + y),
            onSurface.Width());
    Written(onSurface);
}

} // namespace ZKUI
