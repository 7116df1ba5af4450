#pragma once

#include <cstdint>

// A rectangle as left, top, right and bottom edges.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const LayoutRect&) const = default;
};

// Layout numbers are read leniently and saturate, so an edge plus a size can leave the
// int range; the sum wraps as it did in the original Windows program, without undefined
// behaviour.
constexpr int WrappingSum(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr LayoutRect RectFromEdgeAndSize(int left, int top, int width, int height)
{
    return {left, top, WrappingSum(left, width), WrappingSum(top, height)};
}
