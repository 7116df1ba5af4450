#pragma once

#include "tools/skin-render/SkinImageFile.h"

#include <cstdint>

// Reads pixels of a rendered skin image as straight (not premultiplied) ARGB.
class SkinImageProbe {
public:
    explicit SkinImageProbe(cairo_surface_t* image)
        : m_image(image)
    {
        cairo_surface_flush(image);
    }

    int Width() const { return cairo_image_surface_get_width(m_image); }
    int Height() const { return cairo_image_surface_get_height(m_image); }

    uint32_t PremultipliedAt(int x, int y) const
    {
        const unsigned char* row = cairo_image_surface_get_data(m_image) + y * cairo_image_surface_get_stride(m_image);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }
    int AlphaAt(int x, int y) const { return static_cast<int>(PremultipliedAt(x, y) >> 24); }

    // True when some pixel of the rectangle is not fully transparent.
    bool AnyInkIn(int left, int top, int width, int height) const
    {
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                if (AlphaAt(x, y) != 0)
                    return true;
            }
        }
        return false;
    }

private:
    cairo_surface_t* m_image;
};
