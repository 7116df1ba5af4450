#pragma once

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

} // namespace UiTest
