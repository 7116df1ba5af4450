/*
 * Holds a scroll bar's numbers along one axis and derives the thumb's pixels from them. Every
 * setter except SetStep reruns Layout, so the thumb follows each change. MoveThumb runs the other
 * way, turning a thumb pixel back into a position through PositionAt.
 */
#include "zkui/controls/scroll/ScrollBarModel.h"

#include <algorithm>
#include <cstdint>

namespace ZKUI {
namespace {

constexpr int kShortestThumb = 100;
// Up to this track length a 100-pixel thumb would leave no room to move: the thumb
// leaves 50 pixels of the track free instead.
constexpr int kShortTrack = 150;
constexpr int kShortTrackRoom = 50;

// The 64-bit product keeps value × times from overflowing; a zero divisor gives 0.
int Scale(int64_t value, int64_t times, int64_t over) { return over == 0 ? 0 : static_cast<int>(value * times / over); }

} // namespace

void ScrollBarModel::SetExtent(int start, int length)
{
    m_start = start;
    m_length = std::max(length, 0);
    ComputePageSize();
    Layout();
}

void ScrollBarModel::SetRange(int range)
{
    m_range = std::max(range, 0);
    m_position = std::clamp(m_position, 0, m_range);
    ComputePageSize();
    Layout();
}

void ScrollBarModel::SetPageSize(int pageSize)
{
    m_givenPageSize = std::max(pageSize, 0);
    ComputePageSize();
    Layout();
}

void ScrollBarModel::SetArrowSize(int arrow)
{
    m_arrow = std::max(arrow, 0);
    Layout();
}

void ScrollBarModel::SetPosition(int position)
{
    m_position = std::clamp(position, 0, m_range);
    Layout();
}

void ScrollBarModel::ComputePageSize()
{
    if (m_givenPageSize != 0) {
        m_pageSize = m_givenPageSize;
        return;
    }
    // Without a given page size: visible length 300 and range 5000 give a page of 500, while range
    // 2000 gives 300. The 64-bit product keeps length × 10 from overflowing.
    m_pageSize = static_cast<int64_t>(m_length) * 10 < m_range ? m_range / 10 : m_length;
}

void ScrollBarModel::Layout()
{
    const int track = TrackLength();
    if (track <= 0 || m_range <= 0) {
        m_thumbStart = m_start + m_arrow;
        m_thumbLength = std::max(track, 0);
        return;
    }
    // The thumb takes page / range of the track. Example: page 300, track 300 and range 2000 give
    // 45, which is raised to 100; a 120-pixel track gets 70.
    int length = std::max(m_arrow / 2, Scale(m_pageSize, track, m_range));
    if (track <= kShortTrack)
        length = track - kShortTrackRoom;
    else if (length < kShortestThumb)
        length = kShortestThumb;
    // A track of 50 pixels or less would get no thumb at all; half the track keeps it
    // usable.
    if (length <= 0)
        length = std::max(track / 2, 1);
    m_thumbLength = std::min(length, track);

    const int end = m_start + m_length;
    const int lowest = m_start + m_arrow;
    const int highest = end - m_arrow - m_arrow / 2;
    // The position is scaled onto the free travel, which is the track minus the thumb. The max
    // keeps the clamp bounds ordered when the thumb fills the track.
    m_thumbStart = std::clamp(lowest + Scale(m_position, track - m_thumbLength, m_range), lowest, std::max(highest, lowest));
    // A thumb that runs past the bar's end is pulled back, and the position is taken again from
    // where it now lies.
    if (m_thumbStart + m_thumbLength > end) {
        m_thumbStart = std::max(end - m_thumbLength, lowest);
        m_position = PositionAt(m_thumbStart);
    }
}

int ScrollBarModel::PositionAt(int thumbStart) const
{
    const int free = TrackLength() - m_thumbLength;
    if (free <= 0)
        return 0;
    return std::clamp(Scale(thumbStart - m_start - m_arrow, m_range, free), 0, m_range);
}

bool ScrollBarModel::ScrollRows(int rows)
{
    // Widened so that rows × step cannot overflow before the clamp.
    const int64_t wanted = static_cast<int64_t>(m_position) + static_cast<int64_t>(rows) * m_step;
    const int position = static_cast<int>(std::clamp<int64_t>(wanted, 0, m_range));
    if (position == m_position)
        return false;
    SetPosition(position);
    return true;
}

int ScrollBarModel::MoveThumb(int delta)
{
    const int lowest = m_start + m_arrow;
    const int highest = std::max(m_start + m_length - m_arrow - m_thumbLength, lowest);
    const int target = std::clamp(m_thumbStart + delta, lowest, highest);
    const int moved = target - m_thumbStart;
    m_thumbStart = target;
    // The returned distance falls short of delta when the clamp stopped the thumb.
    m_position = PositionAt(m_thumbStart);
    return moved;
}

ScrollBarModel::Part ScrollBarModel::HitTest(int coordinate) const
{
    if (coordinate < m_start || coordinate >= m_start + m_length)
        return Part::None;
    if (coordinate < m_thumbStart)
        return Part::TrackBefore;
    if (coordinate < m_thumbStart + m_thumbLength)
        return Part::Thumb;
    return Part::TrackAfter;
}

int ScrollBarModel::PageJump() const { return Scale(TrackLength(), m_pageSize, m_range); }

} // namespace ZKUI
