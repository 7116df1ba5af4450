/*
 * Routes the paint window's mouse and keyboard input to its top-level controls. It keeps track of
 * the hover control, the focus control, the held buttons and whether a left-press drag is armed.
 * The hover is the last control in the tree's list that takes the point, so later controls win
 * over earlier ones. Presses set the manager's capture and releases drop it, and Forget must be
 * called for any control that leaves the tree so the stored pointers stay valid.
 */
#include "zkui/paint/InputRouter.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowSystem.h"
#include "zkui/controls/base/MControl.h"
#include "zkui/core/PaintManager.h"
#include "zkui/paint/ControlTree.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Ui = Platform::Ui;

namespace ZKUI {
namespace {

constexpr DWORD kHoverMs = 400;
const CPoint kNowhere { -1, -1 };

bool IsDown(int vk) { return Ui::GetKeyState(vk) & 0x8000; }

} // namespace

UINT InputRouter::ModifierState()
{
    // Alt outranks Shift and Ctrl is added on top: Alt+Shift+Ctrl gives VK_MENU | VK_CONTROL, and
    // Shift alone gives VK_SHIFT.
    UINT modifier = IsDown(Ui::VK_MENU) ? Ui::VK_MENU : IsDown(Ui::VK_SHIFT) ? Ui::VK_SHIFT : 0;
    if (IsDown(Ui::VK_CONTROL))
        modifier |= Ui::VK_CONTROL;
    return modifier;
}

bool InputRouter::Takes(MControl* control, UINT flags, CPoint point) const
{
    return control && control->IsVisible() && control->GetRresponse() && control->PtInRect(point)
        && control->OnCheckMouseResponse(flags, point);
}

// Looks only at controls after the hover in the list, and returns false when the hover is not a
// top-level control.
bool InputRouter::TakenAboveHover(UINT flags, CPoint point) const
{
    std::lock_guard lock(m_tree.ControlLock());
    const std::vector<MControl*> controls = m_tree.Controls();
    const auto hover = std::find(controls.begin(), controls.end(), m_hover);
    return hover != controls.end()
        && std::any_of(hover + 1, controls.end(), [&](MControl* control) { return Takes(control, flags, point); });
}

int InputRouter::OnMouseMove(UINT flags, CPoint point)
{
    // Tracking is requested once and requested again after a leave or a deactivation clears the
    // flag.
    if (!m_tracking) {
        Ui::TRACKMOUSEEVENT track { Ui::TME_HOVER | Ui::TME_LEAVE, m_manager.GetPaintWnd(), kHoverMs };
        m_tracking = Ui::TrackMouseEvent(&track);
    }
    if (m_dragArmed && m_leftHeld) {
        // Only a steady pointer starts a drag: a jump of 3 pixels or more both ways
        // just moves the reference point.
        const bool jumped = std::abs(point.x - m_dragPoint.x) >= 3 && std::abs(point.y - m_dragPoint.y) >= 3;
        m_dragPoint = point;
        if (!jumped && m_manager.StartControlDrag(point))
            return 1;
    }
    // A hover control that covers others (a window's background picture) keeps the
    // moves only where none of the controls above it takes the point; otherwise the
    // pointer, once over the bare background, would never make another control hot.
    if (m_hover && m_tracking && m_hover->PtInRect(point) && m_hover->OnCheckMouseResponse(flags, point)
        && !TakenAboveHover(flags, point))
        return m_hover->OnMouseMove(flags, point);
    if (m_hover)
        m_manager.ClearTooltip();
    // While the left button is held the hover is kept, so the pressed control keeps receiving the
    // moves and the release.
    if (m_leftHeld)
        return 0;
    if (!m_tracking) {
        m_hover = nullptr;
        return 0;
    }
    MControl* found = nullptr;
    {
        std::lock_guard lock(m_tree.ControlLock());
        for (MControl* control : m_tree.Controls()) {
            // Every control sees the move, whether or not it takes the point; the last one that
            // takes it becomes the hover.
            control->OnMouseMove(flags, point);
            // A control that lets the mouse through at this point (an empty part of a
            // page) leaves the hover to what lies beneath it.
            if (Takes(control, flags, point))
                found = control;
        }
    }
    m_hover = found;
    return found != nullptr;
}

int InputRouter::OnMouseLeave()
{
    m_manager.ClearTooltip();
    m_tracking = false;
    if (!m_leftHeld) {
        if (MControl* hover = std::exchange(m_hover, nullptr))
            hover->OnMouseMove(0, kNowhere);
    }
    return 0;
}

void InputRouter::SetFocusControl(MControl* control)
{
    if (control == m_focus)
        return;
    if (MControl* previous = std::exchange(m_focus, control))
        previous->SetControlFocus(FALSE);
    if (control)
        control->SetControlFocus(TRUE);
}

int InputRouter::ButtonDown(UINT flags, CPoint point, bool left)
{
    (left ? m_leftDouble : m_rightDouble) = false;
    if (m_focus && m_focus != m_hover)
        SetFocusControl(nullptr);
    MControl* hover = m_hover;
    if (Takes(hover, flags, point)) {
        // Only a left press on an enabled drag-and-drop control arms a drag, and OnMouseMove then
        // starts it.
        if (left && hover->IsDragDrop() && hover->IsEnabled()) {
            m_dragArmed = true;
            m_dragBitmap = hover->GetControlDropBitmap();
            m_dragPoint = point;
        }
        (left ? m_leftHeld : m_rightHeld) = true;
        SetFocusControl(hover);
        left ? hover->OnLButtonDown(flags, point) : hover->OnRButtonDown(flags, point);
        // The handler may have removed the control (Forget cleared the hover then).
        if (!m_manager.IsCaptured() && (!m_hover || (m_hover == hover && hover->OnCheckMouseResponse(flags, point))))
            m_manager.SetCapture();
        return 1;
    }
    // A left press that no control takes starts a window move when the manager allows one.
    if (left && m_manager.IsWndDragEnabled()) {
        m_manager.ReleaseCapture();
        m_manager.BeginWindowMove(point);
    }
    return 0;
}

int InputRouter::OnLButtonDown(UINT flags, CPoint point) { return ButtonDown(flags, point, true); }
int InputRouter::OnRButtonDown(UINT flags, CPoint point) { return ButtonDown(flags, point, false); }

int InputRouter::ToHover(UINT flags, CPoint point, int (MControl::*handler)(UINT, CPoint))
{
    MControl* hover = m_hover;
    if (!hover)
        return 0;
    if (!hover->IsVisible() || !hover->GetRresponse()) {
        m_hover = nullptr;
        return 0;
    }
    // The rectangle is read before the handler, which may move or hide the control. The hover is
    // then dropped if the point lay outside that rectangle or the control can no longer respond,
    // but only if the handler left the hover unchanged.
    const CRect before = hover->GetRect();
    const int result = (hover->*handler)(flags, point);
    if (m_hover == hover && (!before.PtInRect(point) || !hover->IsVisible() || !hover->GetRresponse()))
        m_hover = nullptr;
    return result;
}

int InputRouter::OnLButtonUp(UINT flags, CPoint point)
{
    m_manager.ReleaseCapture();
    m_leftHeld = false;
    m_dragArmed = false;
    const int result = ToHover(flags, point, &MControl::OnLButtonUp);
    m_leftDouble = false;
    return result;
}

int InputRouter::OnLButtonDblClk(UINT flags, CPoint point)
{
    m_leftDouble = true;
    return ToHover(flags, point, &MControl::OnLButtonDblClk);
}

int InputRouter::OnRButtonUp(UINT flags, CPoint point)
{
    m_manager.ReleaseCapture();
    m_rightHeld = false;
    const int result = ToHover(flags, point, &MControl::OnRButtonUp);
    m_rightDouble = false;
    return result;
}

int InputRouter::OnRButtonDblClk(UINT flags, CPoint point)
{
    m_rightDouble = true;
    return ToHover(flags, point, &MControl::OnRButtonDblClk);
}

int InputRouter::OnMouseWheel(UINT, int delta, CPoint point)
{
    // Division truncates: a delta of twice WHEEL_DELTA gives 2 notches, and anything smaller than
    // WHEEL_DELTA in either direction gives none.
    const int notches = std::abs(delta / Ui::WHEEL_DELTA);
    const UINT towardsUser = delta <= 0;
    int taken = 0;
    for (int notch = 0; notch < notches; ++notch) {
        // Each notch goes to the hover first, else to the first top-level control that accepts it.
        if (m_hover && m_hover->OnScroll(kVerticalBar, towardsUser, point)) {
            taken = 1;
            continue;
        }
        for (MControl* control : m_tree.Controls()) {
            if (control->OnScroll(kVerticalBar, towardsUser, point)) {
                taken = 1;
                break;
            }
        }
    }
    return taken;
}

int InputRouter::OnKeyDown(UINT vk)
{
    const UINT modifier = ModifierState();
    // Keys go to the hover first, then to the top-level controls in list order, each call with a
    // repeat count of 1.
    if (m_hover && m_hover->OnKeyDown(vk, 1, modifier))
        return 1;
    for (MControl* control : m_tree.Controls())
        if (control->OnKeyDown(vk, 1, modifier))
            return 1;
    return 0;
}

void InputRouter::OnDeactivate()
{
    m_tracking = false;
    m_manager.ReleaseCapture();
    m_leftDouble = m_rightDouble = false;
    MControl* hover = std::exchange(m_hover, nullptr);
    // A held left button is ended with a release at (-1, -1), so the control sees the press end
    // outside itself.
    if (m_leftHeld) {
        m_leftHeld = false;
        if (hover)
            hover->OnLButtonUp(0, kNowhere);
    } else if (hover) {
        hover->OnMouseMove(0, kNowhere);
    }
}

MControl* InputRouter::FocusableFrom(int step) const
{
    const std::vector<MControl*> controls = m_tree.Controls();
    const int count = static_cast<int>(controls.size());
    if (count == 0)
        return m_focus;
    int start = -1;
    for (int i = 0; i < count; ++i)
        if (controls[i] == m_focus)
            start = i;
    // With no focused control in the list, the walk starts at an end: step 1 from count - 1
    // reaches index 0 first, and step -1 from 0 reaches count - 1 first.
    if (start < 0)
        start = step > 0 ? count - 1 : 0;
    for (int i = 1; i <= count; ++i) {
        // The double modulo keeps the index non-negative: with 4 controls, start 0 and step -1
        // give ((0 - 1) % 4 + 4) % 4 = 3. The last try lands on the start itself.
        MControl* candidate = controls[((start + step * i) % count + count) % count];
        if (candidate->IsVisible() && candidate->IsEnabled() && candidate->IsTabStop())
            return candidate;
    }
    return m_focus;
}

MControl* InputRouter::GetNextFocusableControl() const { return FocusableFrom(1); }
MControl* InputRouter::GetPrevFocusableControl() const { return FocusableFrom(-1); }

bool InputRouter::OnTab()
{
    const UINT modifier = ModifierState();
    // Tab moves forward and Shift+Tab moves back; any other modifier keeps the focus, so the call
    // returns false.
    MControl* target = modifier == 0 ? GetNextFocusableControl()
        : modifier == Ui::VK_SHIFT   ? GetPrevFocusableControl()
                                     : m_focus;
    if (target == m_focus)
        return false;
    SetFocusControl(target);
    return true;
}

void InputRouter::EndDrag()
{
    m_dragArmed = false;
    m_leftHeld = false;
}

void InputRouter::Forget(MControl* control)
{
    if (m_hover == control)
        m_hover = nullptr;
    if (m_focus == control)
        m_focus = nullptr;
}

} // namespace ZKUI
