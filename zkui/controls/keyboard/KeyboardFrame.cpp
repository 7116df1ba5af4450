/*
 * Tracks the keyboard's drag frame as two points and a shown flag; Follow moves the current point
 * in coarse steps.
 */
#include "zkui/controls/keyboard/KeyboardFrame.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ZKUI {

void KeyboardFrame::Clear()
{
    m_active = false;
    m_anchor = m_current = CPoint();
}

// std::exchange hides the frame and yields whether it was shown, in a single step.
bool KeyboardFrame::End() { return std::exchange(m_active, false); }

bool KeyboardFrame::Follow(CPoint pointer)
{
    // A move within kStep on both axes is ignored: 20 pixels changes nothing, while 21 on either
    // axis is taken.
    if (std::abs(pointer.x - m_current.x) <= kStep && std::abs(pointer.y - m_current.y) <= kStep)
        return false;
    m_current = pointer;
    m_active = true;
    return true;
}

CRect KeyboardFrame::Span() const
{
    return CRect(std::min(m_anchor.x, m_current.x), std::min(m_anchor.y, m_current.y), std::max(m_anchor.x, m_current.x),
        std::max(m_anchor.y, m_current.y));
}

CRect KeyboardFrame::SelectionRect() const
{
    const CRect span = Span();
    if (span.Width() < kMinimumSize || span.Height() < kMinimumSize)
        return CRect();
    return span;
}

} // namespace ZKUI
