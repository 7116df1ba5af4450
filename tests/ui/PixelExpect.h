#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace UiTest {

// Compares two ARGB pixels channel by channel, each within tolerance (rounding in
// blending differs by a step or two between cairo, our composer and an X compositor).
inline void ExpectPixelNear(uint32_t actual, uint32_t expected, int tolerance, const char* what)
{
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>(actual >> shift & 0xFF), static_cast<int>(expected >> shift & 0xFF), tolerance)
            << what << std::hex << ": 0x" << actual << " instead of 0x" << expected;
}

// A pixel of a screen capture, which has no alpha of its own.
inline uint32_t ScreenPixel(cairo_surface_t* image, int x, int y)
{
    cairo_surface_flush(image);
    const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const uint32_t*>(row)[x] | 0xFF000000;
}

} // namespace UiTest
