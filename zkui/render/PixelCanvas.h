#pragma once

#include "zkui/core/ZKUIExport.h"
#include "zkui/render/RenderTypes.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ZKUI {

// The pixels under a context that draws one to one onto an ARGB32 image, written
// straight: the same copies and blends as MRender's, to the bit, without the cairo and
// pixman set-up each of those calls costs. A music frame redraws dozens of small key
// rectangles thirty times a second, where that set-up weighs more than the pixels.
// A context that scales, transforms, draws into a group or onto another kind of
// surface has no canvas; its caller draws through MRender as usual.
//
// The canvas ignores the context's clip: callers write only where the clip shows.
class ZKUI_API PixelCanvas {
public:
    // Rectangles given to the canvas are relative to origin, a point of dc's surface.
    static std::optional<PixelCanvas> Of(HDC dc, CPoint origin);
    // Whether Copy and BlendImage can read the image: ARGB32 or RGB24 at scale 1.
    static bool Takes(const Image& image);

    // Replaces rect's pixels with image's, from its point from (as MRender::BitBlt).
    void Copy(const CRect& rect, const Image& image, CPoint from);
    // Replaces rect's pixels with colour (as MRender::ReplaceRect).
    void Fill(const CRect& rect, ARGB colour);
    // Lays colour over rect (as MRender::DrawColor).
    void Blend(const CRect& rect, ARGB colour);
    // Lays image's pixels from its point from over rect (as MRender::DrawImage at its
    // own size).
    void BlendImage(const CRect& rect, const Image& image, CPoint from);

    // Replaces rect's pixels with image's from its point from laid over below, a
    // premultiplied pixel (as Fill with below and BlendImage after it). Over one colour
    // the blend of each image pixel depends only on its alpha, so a region of one colour
    // costs a table lookup a pixel instead of the arithmetic.
    void PaintImageOver(const CRect& rect, const Image& image, CPoint from, uint32_t below);

    // The premultiplied pixel cairo makes of a colour set as a source.
    static uint32_t PremultipliedAsCairo(ARGB colour);
    // colour laid over the premultiplied pixel below, as Blend lays it.
    static uint32_t Blended(ARGB colour, uint32_t below);

private:
    PixelCanvas(cairo_surface_t* target, CPoint origin);
    // rect moved onto the surface and cut to it.
    bool Place(const CRect& rect, CRect& onSurface) const;
    // The same, also cut to what image has from its point from on; inSource is where
    // onSurface's pixels come from.
    bool PlaceFrom(const CRect& rect, const Image& image, CPoint from, CRect& onSurface, CRect& inSource) const;
    uint32_t* Row(int y) const { return reinterpret_cast<uint32_t*>(m_data + static_cast<ptrdiff_t>(y) * m_stride); }
    void Written(const CRect& onSurface) const;
    // Fills part of a row (surface coordinates) with one pixel.
    void FillRow(int y, int left, int right, uint32_t pixel);

    cairo_surface_t* m_target = nullptr;
    unsigned char* m_data = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    CPoint m_origin;
    struct OverTable {
        std::optional<uint32_t> below;
        // below · (255 − alpha) for every alpha.
        std::array<uint32_t, 256> kept {};
    };
    const OverTable& OverTableFor(uint32_t below);

    // The two belows PaintImageOver last used: a key's colour and the fill around keys.
    std::array<OverTable, 2> m_overTables {};
    size_t m_olderTable = 0;
};

} // namespace ZKUI
