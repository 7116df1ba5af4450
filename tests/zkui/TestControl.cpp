/*
 * Implements the recording test control: painting goes through the state cache with one flat
 * colour, each input handler appends a named event, and the return values come from the control's
 * rect or from flags that the test sets.
 */
#include "tests/zkui/TestControl.h"

#include "zkui/render/MRender.h"

namespace ZkuiTest {

void TestControl::DrawControl(HDC& dc, CRect)
{
    // renders is incremented only when DrawCachedStates calls the painter, not on every
    // DrawControl.
    DrawCachedStates(dc, 1, 0, [this](HDC cache, int, CRect slot) {
        ++renders;
        MRender::DrawColor(cache, slot, colour);
    });
}

int TestControl::OnControlMouseMove(UINT, CPoint point)
{
    // A negative x is recorded as a move away from the control.
    events.push_back(point.x < 0 ? "move-away" : "move");
    // Reports the move as taken only when the point lies within m_rect.
    return m_rect.PtInRect(point);
}

int TestControl::OnControlLButtonDown(UINT, CPoint)
{
    events.push_back("down");
    return 1;
}

int TestControl::OnControlLButtonUp(UINT, CPoint point)
{
    events.push_back(point.x < 0 ? "up-away" : "up");
    return 1;
}

int TestControl::OnControlScroll(int, UINT towardsUser, CPoint)
{
    events.push_back(towardsUser ? "scroll-down" : "scroll-up");
    // The scroll and key results come from flags that the test can flip to see the event taken or
    // passed on.
    return takesScroll;
}

int TestControl::OnControlKeyDown(UINT vk, UINT, UINT modifier)
{
    events.push_back("key " + std::to_string(vk));
    keyModifiers.push_back(modifier);
    return takesKeys;
}

int TestControl::OnControlTimer()
{
    ++timerTicks;
    return 1;
}

} // namespace ZkuiTest
