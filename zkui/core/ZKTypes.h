/*
 * Brings the platform's window types into ZKUI and wraps POINT, SIZE and RECT in classes that add
 * equality and the rectangle arithmetic used for layout and painting. Rectangles are half-open:
 * right and bottom lie just outside, so the width is right minus left and a point on the right or
 * bottom edge is not inside.
 */
#pragma once

#include "platform/ui/Messages.h"
#include "platform/ui/Types.h"

#include <algorithm>
#include <cstdint>

// The window-system value types under the names the framework and the configurator use,
// and the small geometry classes of the framework's interfaces.
namespace ZKUI {

using Platform::Ui::BOOL;
using Platform::Ui::BYTE;
using Platform::Ui::COLORREF;
using Platform::Ui::CREATESTRUCT;
using Platform::Ui::DWORD;
using Platform::Ui::HWND;
using Platform::Ui::LPARAM;
using Platform::Ui::LRESULT;
using Platform::Ui::MINMAXINFO;
using Platform::Ui::MSG;
using Platform::Ui::POINT;
using Platform::Ui::RECT;
using Platform::Ui::SIZE;
using Platform::Ui::TIMERPROC;
using Platform::Ui::UINT;
using Platform::Ui::UINT_PTR;
using Platform::Ui::WINDOWPOS;
using Platform::Ui::WNDPROC;
using Platform::Ui::WPARAM;
#ifndef TRUE
using Platform::Ui::TRUE;
#endif
#ifndef FALSE
using Platform::Ui::FALSE;
#endif
// The 32-bit value the program keeps with list and combo items.
using LONG = int32_t;

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py) { x = px, y = py; }
    CPoint(const POINT& point) : POINT(point) {}
    bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int width, int height) { cx = width, cy = height; }
    bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
    CRect(const RECT& rect) : RECT(rect) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return { Width(), Height() }; }
    CPoint TopLeft() const { return { left, top }; }
    CPoint BottomRight() const { return { right, bottom }; }
    // Integer division truncates toward zero, so (0,0,5,5) gives (2,2) and (-5,-5,0,0) gives
    // (-2,-2).
    CPoint CenterPoint() const { return { (left + right) / 2, (top + bottom) / 2 }; }
    // A zero or negative width or height counts as empty, so (10,10,10,20) is empty.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Only the all-zero rectangle is null; (5,5,5,5) is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    // Each side moves inward, so the width shrinks by 2*dx; InflateRect passes negated values to
    // grow instead.
    void DeflateRect(int dx, int dy) { left += dx, right -= dx, top += dy, bottom -= dy; }
    void InflateRect(int dx, int dy) { DeflateRect(-dx, -dy); }
    // For (0,0,10,10) and (5,5,20,20) the result is (5,5,10,10) and true; disjoint inputs give the
    // all-zero rectangle and false.
    bool IntersectRect(const RECT& a, const RECT& b)
    {
        *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
        // Normalises a disjoint overlap such as (10,0,5,10) to all zeros, so callers may test
        // IsRectNull as well as IsRectEmpty.
        if (IsRectEmpty())
            SetRectEmpty();
        return !IsRectEmpty();
    }
    bool UnionRect(const RECT& a, const RECT& b)
    {
        // The copies are taken before *this is written, so a or b may be this rectangle itself.
        const CRect ra(a), rb(b);
        // An empty operand is ignored rather than stretching the result to its corner: (0,0,0,0)
        // with (2,2,4,4) gives (2,2,4,4).
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom));
        return !IsRectEmpty();
    }
    bool operator==(const CRect& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

} // namespace ZKUI
