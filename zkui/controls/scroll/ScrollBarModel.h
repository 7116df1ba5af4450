#pragma once

#include "zkui/core/ZKUIExport.h"

namespace ZKUI {

// What a scroll bar knows along its one axis, without any drawing: range, position,
// page and step, and where the thumb lies on the bar. Painting, hit-testing and the
// notifications of MScroll all ask this one model.
class ZKUI_API ScrollBarModel {
public:
    enum class Part { None, TrackBefore, Thumb, TrackAfter };

    // The bar's own start and length on the axis (its visible extent).
    void SetExtent(int start, int length);
    // A computed page size follows the new range; the position stays within it.
    void SetRange(int range);
    // 0 lets the page size be computed from the visible extent and the range.
    void SetPageSize(int pageSize);
    void SetStep(int step) { m_step = step; }
    void SetArrowSize(int arrow);
    // Places the thumb for position (clamped to 0..range).
    void SetPosition(int position);

    // position + rows × step, clamped; false when the position stays as it was.
    bool ScrollRows(int rows);
    // Moves the thumb by delta within the track and takes the position from where it
    // lands; returns the distance it actually moved.
    int MoveThumb(int delta);
    Part HitTest(int coordinate) const;

    int Range() const { return m_range; }
    int Position() const { return m_position; }
    int PageSize() const { return m_pageSize; }
    bool IsPageSizeComputed() const { return m_givenPageSize == 0; }
    int Step() const { return m_step; }
    int ArrowSize() const { return m_arrow; }
    int TrackLength() const { return m_length - 2 * m_arrow; }
    int ThumbStart() const { return m_thumbStart; }
    int ThumbLength() const { return m_thumbLength; }
    // The distance a press on the track beside the thumb moves it.
    int PageJump() const;
    // The bar shows only while there is more than one page.
    bool IsShown() const { return m_pageSize < m_range; }

private:
    void ComputePageSize();
    void Layout();
    // The position that a thumb starting at thumbStart stands for.
    int PositionAt(int thumbStart) const;

    int m_start = 0;
    int m_length = 0;
    int m_range = 1000;
    int m_position = 0;
    int m_givenPageSize = 0;
    int m_pageSize = 0;
    int m_step = 10;
    int m_arrow = 0;
    int m_thumbStart = 0;
    int m_thumbLength = 0;
};

} // namespace ZKUI
