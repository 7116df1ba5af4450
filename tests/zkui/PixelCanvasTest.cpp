/*
 * Checks that PixelCanvas draws exactly the pixels that cairo, driven through MRender, draws.
 * Scatter fills surfaces with random premultiplied pixels from a seed. Twins keeps two surfaces
 * scattered alike, draws through cairo on one and through a PixelCanvas on the other, and PixelsOf
 * reads both back so they can be compared bit for bit. The colour, image and combined tests use
 * this comparison, and the last test checks which contexts and images PixelCanvas::Of and
 * PixelCanvas::Takes accept.
 */
#include "zkui/render/MRender.h"
#include "zkui/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace ZKUI;

namespace {

// Every rectangle of the colour test stays inside this square: its right edge reaches at most 36 +
// 1 + 10 = 47 and its bottom at most 39 + 3 = 42.
constexpr int kSize = 48;

// Premultiplied pixels of every kind: transparent, opaque and between.
void Scatter(const Image& image, uint32_t seed)
{
    // A fixed seed gives a fixed sequence, so two surfaces scattered with one seed start out
    // identical, which Twins depends on.
    std::mt19937 random(seed);
    // Pending cairo drawing must reach memory before the raw bytes are overwritten.
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < cairo_image_surface_get_height(image.get()); ++y) {
        // Rows are reached by stride, not width times four, because a row may be padded past its
        // last pixel.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(image.get()); ++x) {
            // Kinds 0 and 1 give fully transparent and fully opaque pixels; kinds 2 and 3 give a
            // random alpha, so about half the pixels lie in between.
            const uint32_t kind = random() % 4;
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
            uint32_t pixel = alpha << 24;
            // Each of the three colour channels is drawn modulo alpha + 1, so it never exceeds
            // alpha, as premultiplied pixels require; alpha 0 forces all three to 0, alpha 128
            // allows 0 to 128.
            for (int shift = 0; shift < 24; shift += 8)
                pixel |= (random() % (alpha + 1)) << shift;
            row[x] = pixel;
        }
    }
    // Cairo is told the memory changed behind its back, so it drops anything it cached of the old
    // contents.
    cairo_surface_mark_dirty(image.get());
}

std::vector<uint32_t> PixelsOf(const Image& image)
{
    // Drawing cairo may still hold back has to land before the pixels are read.
    cairo_surface_flush(image.get());
    const unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    std::vector<uint32_t> pixels;
    // Only width pixels are taken from each row, so the padding at the end of a stride never
    // enters the comparison.
    for (int y = 0; y < cairo_image_surface_get_height(image.get()); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(image.get()); ++x)
            pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x]);
    return pixels;
}

Image OpaqueImage(int width, int height, uint32_t seed)
{
    // The top byte is unused in the RGB24 format, so the alpha Scatter writes is ignored and the
    // image draws as opaque; its channels still stay at or below that scattered alpha.
    Image image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    Scatter(image, seed);
    return image;
}

// Draws the same thing through cairo on one copy of a scattered surface and through the
// canvas on another: the two must agree in every bit of every pixel.
struct Twins {
    // Both surfaces are scattered with the same seed, so they start bit-identical.
    explicit Twins(uint32_t seed)
    {
        Scatter(throughCairo, seed);
        Scatter(throughCanvas, seed);
    }

    // The cairo callback draws on an unmoved context, while the canvas is taken with the given
    // origin, so the canvas callback gives its rectangles relative to that origin and the cairo
    // callback must offset them itself.
    void Draw(const std::function<void(HDC)>& cairo, const std::function<void(PixelCanvas&)>& canvas, CPoint origin = {})
    {
        HDC dc = MRender::CreateDC(throughCairo);
        cairo(dc);
        MRender::FreeDC(dc);
        dc = MRender::CreateDC(throughCanvas);
        std::optional<PixelCanvas> pixels = PixelCanvas::Of(dc, origin);
        // If the context is not offered, the test fails at this point.
        ASSERT_TRUE(pixels);
        canvas(*pixels);
        MRender::FreeDC(dc);
    }

    Image throughCairo = MRender::CreateARGB32Bitmap(kSize, kSize);
    Image throughCanvas = MRender::CreateARGB32Bitmap(kSize, kSize);
};

} // namespace

// Every channel level at the alphas that matter (none, the keyboard's 0xC8, nearly and
// fully opaque), over every kind of pixel, with widths that leave a tail past the
// four-pixel steps.
TEST(PixelCanvas, ColoursLieOverAndReplacePixelsAsCairoDoes)
{
    // One pair serves all 1792 steps, so each draw lands on the results of the earlier ones and a
    // single mismatch survives to the final comparison.
    Twins twins(7);
    int step = 0;
    for (const uint32_t alpha : { 0x00u, 0x01u, 0x37u, 0x80u, 0xC8u, 0xFEu, 0xFFu }) {
        for (uint32_t level = 0; level < 256; ++level, ++step) {
            // For alpha 0xC8 and level 40 the colour is 0xC8 alpha, red 40, green 215 and blue 280
            // & 0xFF = 24.
            const ARGB colour = (alpha << 24) | (level << 16) | ((255 - level) << 8) | ((level * 7) & 0xFF);
            // For step 50 this is left 13, top 1, right 13 + 1 + 6 = 20 and bottom 4: seven pixels
            // wide, one four-pixel step and a tail of three.
            const CRect rect(step % 37, (step / 37) % 40, step % 37 + 1 + step % 11, (step / 37) % 40 + 3);
            // Every fifth step replaces the pixels and the others blend over them, so both
            // operations meet every alpha.
            const bool replace = step % 5 == 0;
            twins.Draw(
                [&](HDC dc) { replace ? MRender::ReplaceRect(dc, rect, colour) : MRender::DrawColor(dc, rect, colour); },
                [&](PixelCanvas& canvas) { replace ? canvas.Fill(rect, colour) : canvas.Blend(rect, colour); });
        }
    }
    // A single comparison at the end covers every step.
    EXPECT_TRUE(PixelsOf(twins.throughCairo) == PixelsOf(twins.throughCanvas));
}

TEST(PixelCanvas, ImagesLieOverAndCopyAsCairoDrawsThem)
{
    // The translucent image has random premultiplied pixels, and the opaque one has the same size
    // but a different seed.
    const Image translucent = MRender::CreateARGB32Bitmap(29, 21);
    Scatter(translucent, 11);
    const Image opaque = OpaqueImage(29, 21, 13);
    struct Case {
        const char* what;
        const Image& image;
        CRect rect;
        CPoint from;
        bool copy;
        CPoint origin;
    };
    // For the cairo side, each rect is moved by the origin: the second case draws into {21, 19,
    // 34, 26}, taking the image from (6, 4).
    const Case cases[] = {
        { "a translucent image, all of it", translucent, { 3, 5, 32, 26 }, { 0, 0 }, false, {} },
        { "a part of it at an origin", translucent, { 1, 2, 14, 9 }, { 6, 4 }, false, { 20, 17 } },
        { "an opaque image over", opaque, { 0, 0, 29, 21 }, { 0, 0 }, false, { 9, 1 } },
        { "a translucent image copied", translucent, { 2, 3, 25, 19 }, { 2, 1 }, true, {} },
        { "an opaque image copied", opaque, { 10, 10, 17, 13 }, { 5, 5 }, true, { 4, 30 } },
    };
    for (const Case& c : cases) {
        // A fresh pair for each case keeps one case's result out of the next one.
        Twins twins(17);
        twins.Draw(
            [&](HDC dc) {
                CRect dest = c.rect;
                dest.OffsetRect(c.origin.x, c.origin.y);
                // A copy goes through BitBlt, and a blend through DrawImage with the destination's
                // own width and height, so neither side scales.
                if (c.copy)
                    MRender::BitBlt(dc, dest, c.image, c.from.x, c.from.y);
                else
                    MRender::DrawImage(dc, c.image, dest, c.from.x, c.from.y, dest.Width(), dest.Height());
            },
            [&](PixelCanvas& canvas) {
                // The canvas is given the rect unmoved, because Twins passes it the origin.
                c.copy ? canvas.Copy(c.rect, c.image, c.from) : canvas.BlendImage(c.rect, c.image, c.from);
            },
            c.origin);
        EXPECT_TRUE(PixelsOf(twins.throughCairo) == PixelsOf(twins.throughCanvas)) << c.what;
    }
}

// A key over the keyboard's back fill with the picture over both, drawn in one step from
// a table, against cairo's three: a fill, the key's colour, the picture. The rectangles
// reach past the image, where the key's colour stays uncovered.
TEST(PixelCanvas, AnImageOverAColourLaidOnAFillIsCairosThreeSteps)
{
    // Here both images are 29 by 21 pixels, so rectangles reaching past x 29 or y 21 hold only the
    // fill and the key's colour.
    const Image translucent = MRender::CreateARGB32Bitmap(29, 21);
    Scatter(translucent, 23);
    const Image opaque = OpaqueImage(29, 21, 29);
    const struct {
        const char* what;
        const Image& image;
        CRect rect;
        ARGB fill;
        ARGB colour;
    } cases[] = {
        { "a key over white", translucent, { 2, 3, 27, 19 }, 0xFFFFFFFF, 0xC8FF2000 },
        { "a grey key over black, past the image", translucent, { 20, 10, 41, 33 }, 0xFF000000, 0xC8C8C8C8 },
        { "a clear colour over a tint", translucent, { 0, 0, 13, 7 }, 0xFF3070A0, 0x00000000 },
        { "an opaque image", opaque, { 5, 5, 35, 30 }, 0xFF102030, 0xC80080FF },
        { "no image at all", Image(), { 1, 1, 9, 9 }, 0xFF405060, 0xC8FFFFFF },
    };
    for (const auto& c : cases) {
        Twins twins(31);
        twins.Draw(
            [&](HDC dc) {
                // Cairo's three steps: the rect is replaced with the fill, the key's colour is
                // blended over it, then the picture goes on top.
                MRender::ReplaceRect(dc, c.rect, c.fill);
                MRender::DrawColor(dc, c.rect, c.colour);
                // An empty Image converts to false, so the no-image case stops after the colour.
                if (c.image) {
                    const CSize size = MRender::GetImageSize(c.image);
                    // The picture is drawn whole at the surface origin but clipped to the rect, so
                    // only its part under the rect shows.
                    MRender::ClipRect(dc, c.rect);
                    MRender::DrawImage(dc, c.image, CRect(0, 0, size.cx, size.cy), 0, 0, size.cx, size.cy);
                    MRender::RestoreClip(dc);
                }
            },
            [&](PixelCanvas& canvas) {
                // The canvas gets the colour already blended over the fill, converted to
                // premultiplied the way cairo stores it, and rect.TopLeft() as its source point,
                // so each image pixel lands where cairo put it, at the surface origin.
                canvas.PaintImageOver(
                    c.rect, c.image, c.rect.TopLeft(), PixelCanvas::Blended(c.colour, PixelCanvas::PremultipliedAsCairo(c.fill)));
            });
        EXPECT_TRUE(PixelsOf(twins.throughCairo) == PixelsOf(twins.throughCanvas)) << c.what;
    }
}

// Whatever cairo would scale, move or send elsewhere is left to cairo.
TEST(PixelCanvas, IsOfferedOnlyWhereTheContextDrawsOneToOne)
{
    const Image plain = MRender::CreateARGB32Bitmap(8, 8);
    // The last argument makes a surface with a device scale of 2.
    const Image doubled = MRender::CreateARGB32Bitmap(8, 8, 2.0);
    const struct {
        const char* what;
        const Image& image;
        std::function<void(HDC)> prepare;
        bool offered;
    } cases[] = {
        { "a plain context", plain, [](HDC) {}, true },
        { "a clip does not matter", plain, [](HDC dc) { MRender::ClipRect(dc, CRect(1, 1, 3, 3)); }, true },
        { "a moved origin", plain, [](HDC dc) { MRender::ClipRectAt(dc, CRect(0, 0, 8, 8), CPoint(2, 0)); }, false },
        { "a HiDPI surface", doubled, [](HDC) {}, false },
        { "a group", plain, [](HDC dc) { cairo_push_group(dc); }, false },
    };
    for (const auto& c : cases) {
        HDC dc = MRender::CreateDC(c.image);
        c.prepare(dc);
        // Only whether a canvas is offered is checked; the canvas itself is dropped before the
        // context is freed.
        EXPECT_EQ(PixelCanvas::Of(dc, {}).has_value(), c.offered) << c.what;
        MRender::FreeDC(dc);
    }
    // An RGB24 image is taken as readily as an ARGB32 one, while a scaled or empty image is not.
    EXPECT_TRUE(PixelCanvas::Takes(OpaqueImage(2, 2, 1)));
    EXPECT_FALSE(PixelCanvas::Takes(doubled));
    EXPECT_FALSE(PixelCanvas::Takes(Image()));
}
