#pragma once

#include "zkui/core/ZKTypes.h"
#include "zkui/core/ZKUIExport.h"

namespace ZKUI {

// The selection frame of the on-screen keyboard: where the drag started, where it has
// got to, and whether it is shown. Points are the window's client coordinates. It
// follows the pointer in steps of more than kStep pixels so that a drag over a full
// keyboard recomputes the selection a handful of times, not on every move.
class ZKUI_API KeyboardFrame {
public:
    static constexpr int kStep = 20;
    // A frame narrower or lower than this selects nothing.
    static constexpr int kMinimumSize = 6;

    // A button went down at point: the frame starts there, not yet shown.
    void Press(CPoint point) { m_anchor = m_current = point; }
    // Forgets the frame, including the pressed point.
    void Clear();
    // Hides the frame and returns whether it was shown.
    bool End();
    // Moves the current point to the pointer when it went further than a step from it
    // since the last move; the frame is shown from then on. False when nothing changed.
    bool Follow(CPoint pointer);

    bool IsActive() const { return m_active; }
    // A press has set the current point; the points near the window's corner count as
    // unset, as the frame state is cleared to (0, 0).
    bool IsArmed() const { return m_current.x > 1 && m_current.y > 1; }
    CPoint Anchor() const { return m_anchor; }
    CPoint Current() const { return m_current; }
    // The rectangle spanning both points.
    CRect Span() const;
    // The span, or an empty rectangle when it is too small to select with.
    CRect SelectionRect() const;

private:
    bool m_active = false;
    CPoint m_anchor;
    CPoint m_current;
};

} // namespace ZKUI
