/*
 * Holds the state of the input devices as the router updates it and the message loop reads it. The
 * pointer position is read and written under its mutex, so other threads can stamp messages with
 * it. The MK_ key state combines the held buttons with Shift and Control. SetKey keeps an unsided
 * key code in step with its sided codes. Forget clears every field and tracking entry that names a
 * window.
 */
#include "platform/ui/InputState.h"

#include "platform/ui/Backend.h"
#include "platform/ui/VirtualKeys.h"

namespace Platform::Ui {

POINT InputState::Pointer() const
{
    std::lock_guard lock(m_pointerMutex);
    return m_pointer;
}

void InputState::SetPointer(POINT screen)
{
    std::lock_guard lock(m_pointerMutex);
    m_pointer = screen;
}

WPARAM InputState::MouseKeyState() const
{
    // buttons already holds MK_ bits. Alt has no bit here.
    WPARAM state = buttons;
    if (modifiers & kModShift)
        state |= MK_SHIFT;
    if (modifiers & kModControl)
        state |= MK_CONTROL;
    return state;
}

bool InputState::SetKey(UINT messageVk, UINT sidedVk, bool down)
{
    const UINT stateVk = sidedVk ? sidedVk : messageVk;
    const bool wasDown = m_keyDown[stateVk];
    m_keyDown[stateVk] = down;
    // Example: pressing the left Shift key arrives as VK_SHIFT with VK_LSHIFT. VK_LSHIFT is set,
    // and then VK_SHIFT becomes VK_LSHIFT or VK_RSHIFT. Any sided code other than Shift or Control
    // is treated as Alt, and each right-hand code is taken to follow its left-hand one.
    if (sidedVk && sidedVk != messageVk) {
        // The unsided code stays down while either side is held.
        const UINT left = messageVk == VK_SHIFT ? VK_LSHIFT : messageVk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        m_keyDown[messageVk] = m_keyDown[left] || m_keyDown[left + 1];
    }
    // A down following a down reports true, which OnKey marks as an auto-repeat.
    return wasDown;
}

MouseTracking* InputState::Tracking(HWND hwnd)
{
    auto it = m_tracking.find(hwnd);
    return it == m_tracking.end() ? nullptr : &it->second;
}

void InputState::Forget(HWND hwnd)
{
    if (capture == hwnd)
        capture = nullptr;
    if (focus == hwnd)
        focus = nullptr;
    if (active == hwnd)
        active = nullptr;
    if (pointerWindow == hwnd)
        pointerWindow = nullptr;
    if (moveDrag.hwnd == hwnd)
        moveDrag.hwnd = nullptr;
    if (lastClick.hwnd == hwnd)
        lastClick.hwnd = nullptr;
    // The window's hover and leave requests go with it, so nothing fires for a window that is
    // gone.
    m_tracking.erase(hwnd);
}

} // namespace Platform::Ui
