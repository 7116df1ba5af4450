#pragma once

#include "zkui/core/ZKTypes.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ZKUI {

// A drawing context on the paint surface or on a control's cache. Only MRender draws
// on it; everyone else hands it on.
using HDC = cairo_t*;
// A decoded image (cairo ARGB32 surface), shared by the caches and the controls that
// draw it.
using Image = std::shared_ptr<cairo_surface_t>;

// Straight (not premultiplied) 0xAARRGGBB, the way the look settings are written.
using ARGB = uint32_t;

constexpr ARGB ArgbFromColorRef(COLORREF colour, uint8_t alpha)
{
    return (ARGB { alpha } << 24) | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// Font style bits, combinable.
enum FontStyle : int { FontStyleRegular = 0, FontStyleBold = 1, FontStyleItalic = 2, FontStyleUnderline = 4, FontStyleStrikeout = 8 };

// Horizontal alignment 0 left, 1 centre, 2 right; vertical 0 top, 4 centre, 8 bottom.
enum TextAlign : int { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };
enum TextVAlign : int { VAlignTop = 0, VAlignCenter = 4, VAlignBottom = 8 };

struct TextFont {
    std::string face;
    // Pixel size of the em.
    int size = 12;
    int style = FontStyleRegular;
};

} // namespace ZKUI
