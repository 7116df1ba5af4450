/*
 * Rectangle helpers on RECT and POINT that treat every rectangle as half-open, with left and top
 * inside and right and bottom outside.
 */
#pragma once

#include "platform/ui/Types.h"

#include <algorithm>

// Rectangle arithmetic shared by the window system's units.
namespace Platform::Ui {

inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Half-open: {0,0,10,10} contains (9,9) but not (10,10) or (0,10).
inline bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// An empty side is skipped rather than joined, so the union of {} and {5,5,8,8} stays {5,5,8,8}
// instead of stretching to the origin.
inline RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a))
        return b;
    if (IsEmpty(b))
        return a;
    return { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom) };
}

inline RECT Intersect(const RECT& a, const RECT& b)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom) };
    // Disjoint inputs give the all-zero RECT instead of an inverted one.
    return IsEmpty(r) ? RECT {} : r;
}

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

inline RECT Offset(const RECT& r, int dx, int dy) { return { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy }; }

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

} // namespace Platform::Ui
