// Turning a back end's input events into window messages: target windows, capture,
// double clicks, hover and leave tracking, key messages with their parameter packing.
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/VirtualKeys.h"

#include <cstdlib>

namespace Platform::Ui {
namespace {

// A second press in the same window with the same button counts as a double click when it comes at
// most this long after the first.
constexpr uint64_t kDoubleClickMs = 500;
// Half the width of the rectangle in which a second press still counts as a double
// click, and in which the pointer may wander while resting for a hover.
constexpr int kDoubleClickSlop = 2;
constexpr int kHoverSlop = 2;
// Used when TrackMouse asks for HOVER_DEFAULT.
constexpr UINT kDefaultHoverMs = 400;
// The virtual key of input that has a character but no key of its own.
constexpr UINT kVkPacket = 0xE7;

struct ButtonMessages {
    WPARAM bit;
    UINT down;
    UINT up;
    UINT doubleClick;
};

// Any button other than Right or Middle maps to the left button's messages.
ButtonMessages MessagesFor(MouseButton button)
{
    switch (button) {
    case MouseButton::Right:
        return { MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK };
    case MouseButton::Middle:
        return { MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK };
    default:
        return { MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK };
    }
}

// Ctrl with a letter gives the control character, as a Windows keyboard does; Ctrl
// with anything else printable gives none.
uint32_t CharacterWithControl(uint32_t character, bool control, bool alt)
{
    // Ctrl+Alt keeps the character the key produced, and so do characters that are already control
    // codes.
    if (!control || alt || character < 0x20)
        return character;
    // 'c' (0x63) and 'C' (0x43) both become 0x03.
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
        return character & 0x1F;
    return 0;
}

} // namespace

HWND Desktop::PointerTarget(HWND native, POINT screen)
{
    // Under an X pointer grab, events keep arriving at the pressed window after the
    // pointer has left it; the window under the pointer is then found by position.
    WindowRecord* record = m_windows.Find(native);
    // The hint is the native window's top-level, and it is passed only when the point lies inside
    // that window's own screen rectangle; otherwise WindowAt gets null.
    const bool inside = record && Contains(m_windows.ScreenRect(*record), screen);
    return m_windows.WindowAt(screen, inside ? m_windows.TopLevelOf(native) : nullptr);
}

void Desktop::UpdatePointerWindow(HWND under)
{
    // Runs only when the pointer actually changes window, so each crossing posts at most one
    // WM_MOUSELEAVE.
    if (m_input.pointerWindow == under)
        return;
    if (MouseTracking* previous = m_input.Tracking(m_input.pointerWindow)) {
        if (previous->flags & TME_LEAVE)
            Post(m_input.pointerWindow, WM_MOUSELEAVE, 0, 0);
        // The whole tracking entry is dropped, hover included, so a window must call TrackMouse
        // again after the pointer comes back.
        m_input.StopTracking(m_input.pointerWindow);
    }
    m_input.pointerWindow = under;
}

void Desktop::ArmHover(MouseTracking& tracking, POINT client)
{
    tracking.hoverAnchor = client;
    // Example: with now at 10000 and hoverMs at 400, the hover falls due at 10400, and TakeHover
    // synthesises WM_MOUSEHOVER once the clock reaches it.
    tracking.hoverDueMs = CurrentClock().NowMs() + tracking.hoverMs;
}

bool Desktop::TrackMouse(TRACKMOUSEEVENT* track)
{
    WindowRecord* record = track ? m_windows.Find(track->hwndTrack) : nullptr;
    if (!record)
        return false;
    // Any other flag bits are ignored, apart from TME_CANCEL below.
    const DWORD kinds = track->dwFlags & (TME_HOVER | TME_LEAVE);
    // A cancel clears only the kinds named in the request and keeps the entry with its other kind.
    if (track->dwFlags & TME_CANCEL) {
        if (MouseTracking* tracking = m_input.Tracking(record->handle))
            tracking->flags &= ~kinds;
        return true;
    }
    const bool over = m_input.pointerWindow == record->handle;
    // A leave request for a window the pointer is not over is answered at once and nothing is
    // recorded. A hover request for such a window is dropped.
    if ((kinds & TME_LEAVE) && !over)
        Post(record->handle, WM_MOUSELEAVE, 0, 0);
    if (!over)
        return true;
    MouseTracking& tracking = m_input.Track(record->handle);
    tracking.flags |= kinds;
    if (kinds & TME_HOVER) {
        tracking.hoverMs = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverMs : track->dwHoverTime;
        const RECT screen = m_windows.ScreenRect(*record);
        const POINT pointer = m_input.Pointer();
        // The anchor is the pointer relative to the window's screen rectangle, the same
        // coordinates OnPointerMove compares against.
        ArmHover(tracking, { pointer.x - screen.left, pointer.y - screen.top });
    }
    return true;
}

void Desktop::BeginMoveDrag(HWND hwnd)
{
    const HWND top = m_windows.TopLevelOf(hwnd);
    WindowRecord* record = m_windows.Find(top);
    // Only a held left button starts a drag.
    if (!record || !(m_input.buttons & MK_LBUTTON))
        return;
    // Only the headless back end runs the drag here through OnPointerMove. The others pass it to
    // the native side.
    if (m_kind == BackendKind::Headless) {
        m_input.moveDrag = { top, m_input.Pointer(), record->rect };
    } else {
        m_backend->BeginMoveDrag(top, m_input.Pointer());
    }
}

void Desktop::OnPointerMove(HWND native, POINT screen, unsigned modifiers)
{
    m_input.SetPointer(screen);
    m_input.modifiers = modifiers;
    if (const MoveDrag& drag = m_input.moveDrag; drag.hwnd) {
        const HWND dragged = drag.hwnd;
        // The window keeps its offset from the pointer. For example, with startRect.left at 100,
        // start.x at 50 and the pointer at 80, x is 130.
        const int x = drag.startRect.left + screen.x - drag.start.x;
        const int y = drag.startRect.top + screen.y - drag.start.y;
        // SetWindowPos runs later from the message loop, not inside this native callback. While
        // dragging, no WM_MOUSEMOVE is posted.
        m_queue.Defer([dragged, x, y] { SetWindowPos(dragged, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); });
        return;
    }
    const HWND under = PointerTarget(native, screen);
    UpdatePointerWindow(under);
    // The capture window gets every move, wherever the pointer is and even inside a disabled tree.
    // Without capture, moves over a disabled tree are dropped.
    const HWND target = m_input.capture ? m_input.capture : under;
    WindowRecord* record = m_windows.Find(target);
    if (!record || (!m_input.capture && !m_windows.IsEnabledTree(target)))
        return;
    const RECT rect = m_windows.ScreenRect(*record);
    const POINT client { screen.x - rect.left, screen.y - rect.top };
    Post(target, WM_MOUSEMOVE, m_input.MouseKeyState(), MAKELPARAM(client.x, client.y));

    // Hover follows the window under the pointer, not the capture target.
    MouseTracking* hovered = m_input.Tracking(under);
    if (WindowRecord* hoveredRecord = m_windows.Find(under); hoveredRecord && hovered && (hovered->flags & TME_HOVER)) {
        const RECT hoveredRect = m_windows.ScreenRect(*hoveredRecord);
        const POINT at { screen.x - hoveredRect.left, screen.y - hoveredRect.top };
        // Small wandering keeps the timer running. With the anchor at (10,10), a move to (12,11)
        // keeps the due time, and a move to (13,10) re-arms it from (13,10).
        if (std::abs(at.x - hovered->hoverAnchor.x) > kHoverSlop || std::abs(at.y - hovered->hoverAnchor.y) > kHoverSlop)
            ArmHover(*hovered, at);
    }
}

void Desktop::OnPointerButton(
    HWND native, POINT screen, MouseButton button, KeyDirection direction, unsigned modifiers, uint32_t pressedAtMs)
{
    // A press with no motion before it first updates the pointer position and the window under it,
    // so leave tracking and targeting see the press position.
    if (!(screen == m_input.Pointer()) || !m_input.pointerWindow)
        OnPointerMove(native, screen, modifiers);
    m_input.modifiers = modifiers;
    const ButtonMessages messages = MessagesFor(button);
    const bool down = direction == KeyDirection::Down;
    // The bits change before the message is built, so a down message carries its own button's bit
    // and an up message does not.
    if (down)
        m_input.buttons |= messages.bit;
    else
        m_input.buttons &= ~messages.bit;
    // Releasing the left button ends a running drag, and no WM_LBUTTONUP is posted for it.
    if (!down && m_input.moveDrag.hwnd && button == MouseButton::Left) {
        m_input.moveDrag.hwnd = nullptr;
        return;
    }

    const HWND target = m_input.capture ? m_input.capture : PointerTarget(native, screen);
    WindowRecord* record = m_windows.Find(target);
    if (!record || (!m_input.capture && !m_windows.IsEnabledTree(target)))
        return;
    const RECT rect = m_windows.ScreenRect(*record);
    const POINT client { screen.x - rect.left, screen.y - rect.top };

    UINT message = down ? messages.down : messages.up;
    if (down) {
        const HWND top = m_windows.TopLevelOf(target);
        WindowRecord* topRecord = m_windows.Find(top);
        // Clicking an inactive top-level activates it, unless it is marked WS_EX_NOACTIVATE. The
        // activation is deferred, and it checks again that the window still exists and is enabled,
        // since either may change before it runs.
        if (top != m_input.active && topRecord && !(topRecord->exStyle & WS_EX_NOACTIVATE))
            m_queue.Defer([this, top] {
                if (m_windows.Find(top) && m_windows.IsEnabledTree(top))
                    Activate(top, WA_CLICKACTIVE, false);
            });
        // Two presses make a double click by when the hand made them, not by when a busy
        // program got round to them.
        const uint64_t now = pressedAtMs ? pressedAtMs : CurrentClock().NowMs();
        // Every condition must hold: the class asks for double clicks, the window and button are
        // the same, and the press is within 500 ms and within 2 pixels on each axis. A press at
        // 1000 ms followed by one 1 px away at 1400 ms is a double click. An earlier timestamp
        // makes the unsigned difference huge, so it never counts.
        const bool isDouble = (record->windowClass.style & CS_DBLCLKS) && m_input.lastClick.hwnd == target
            && m_input.lastClick.message == messages.down && now - m_input.lastClick.timeMs <= kDoubleClickMs
            && std::abs(screen.x - m_input.lastClick.screen.x) <= kDoubleClickSlop
            && std::abs(screen.y - m_input.lastClick.screen.y) <= kDoubleClickSlop;
        if (isDouble) {
            message = messages.doubleClick;
            m_input.lastClick.hwnd = nullptr; // a third press starts over
        } else {
            m_input.lastClick = { target, messages.down, now, screen };
        }
    }
    // The client position is packed into 16 bits per axis.
    Post(target, message, m_input.MouseKeyState(), MAKELPARAM(client.x, client.y));
}

void Desktop::OnPointerWheel(HWND native, POINT screen, int delta, unsigned modifiers)
{
    m_input.modifiers = modifiers;
    const HWND target = m_input.capture ? m_input.capture : PointerTarget(native, screen);
    if (!m_windows.Find(target) || (!m_input.capture && !m_windows.IsEnabledTree(target)))
        return;
    // The key state goes in the low word and the delta in the high word. Unlike the button
    // messages, lParam carries screen coordinates, and the stored pointer is not updated here.
    Post(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(m_input.MouseKeyState()), delta), MAKELPARAM(screen.x, screen.y));
}

void Desktop::OnPointerLeftWindow(HWND native)
{
    // A leave from a top-level that no longer holds the pointer window is ignored.
    if (m_input.pointerWindow && m_windows.TopLevelOf(m_input.pointerWindow) == native)
        UpdatePointerWindow(nullptr);
}

void Desktop::OnKey(HWND native, uint32_t keysym, uint32_t keycode, KeyDirection direction, uint32_t character,
    unsigned modifiers)
{
    m_input.modifiers = modifiers;
    const KeyTranslation key = TranslateKey(keysym, keycode);
    const bool down = direction == KeyDirection::Down;
    // A key with no virtual key of its own but with a character becomes kVkPacket. A key with
    // neither is dropped before any key state changes.
    const UINT vk = key.messageVk ? key.messageVk : (character ? kVkPacket : 0);
    if (vk == 0)
        return;
    // The key state is recorded even when no window ends up receiving the message.
    const bool wasDown = m_input.SetKey(vk, key.sidedVk, down);

    HWND target = m_input.focus;
    // Focus is used unless it lies in a different top-level from the one reporting the key. Then
    // the reporting window takes the key, or the active window when the event has no native
    // window.
    if (!target || (native && m_windows.TopLevelOf(target) != native))
        target = native ? native : m_input.active;
    if (!m_windows.Find(target) || !m_windows.IsEnabledTree(target))
        return;

    const bool alt = (modifiers & kModAlt) || m_input.KeyIsDown(VK_MENU);
    const bool control = (modifiers & kModControl) || m_input.KeyIsDown(VK_CONTROL);
    // Alt without Ctrl, and F10, give the system messages. Ctrl+Alt gives plain key messages.
    const bool system = (alt && !control) || vk == VK_F10;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The parts are a repeat count of 1 in the low word, the scan code in bits 16 to 23, extended
    // in bit 24, Alt in bit 29, previous state in bit 30 (set on release and auto-repeat) and the
    // release transition in bit 31. With scan code 0x1E, a first press gives 0x001E0001, a repeat
    // 0x401E0001 and a release 0xC01E0001.
    uint32_t flags = 1 | (key.scanCode & 0xFF) << 16;
    if (key.extended)
        flags |= 1u << 24;
    if (alt)
        flags |= 1u << 29;
    if (!down || wasDown)
        flags |= 1u << 30;
    if (!down)
        flags |= 1u << 31;
    const uint32_t produced = down ? CharacterWithControl(character, control, alt) : 0;
    // The cast through int32_t sign-extends, so a release is a negative LPARAM. The character
    // travels with the message for Translate.
    Post(target, message, vk, static_cast<LPARAM>(static_cast<int32_t>(flags)), produced);
}

void Desktop::OnCloseRequest(HWND native)
{
    // A close request from the native side goes through the window's own WM_SYSCOMMAND handling,
    // and it is ignored while the window's tree is disabled.
    if (m_windows.Find(native) && m_windows.IsEnabledTree(native))
        Post(native, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Desktop::OnFocusChange(HWND native, bool focused)
{
    // Deferred, so activation runs from the message loop. Gaining focus activates an enabled
    // window that is not already active. Losing focus deactivates only the window that is active,
    // and a loss on any other window changes nothing.
    m_queue.Defer([this, native, focused] {
        if (!m_windows.Find(native))
            return;
        if (focused && m_input.active != native && m_windows.IsEnabledTree(native))
            Activate(native, WA_ACTIVE, true);
        else if (!focused && m_input.active == native)
            Activate(nullptr, WA_INACTIVE, true);
    });
}

void Desktop::OnConfigure(HWND native, RECT screenRect)
{
    m_queue.Defer([this, native, screenRect] {
        WindowRecord* record = m_windows.Find(native);
        // Child windows are skipped, and so is a report of the rectangle the record already holds.
        if (!record || (record->style & WS_CHILD) || record->rect == screenRect)
            return;
        WINDOWPOS position { native, nullptr, screenRect.left, screenRect.top, Width(screenRect), Height(screenRect),
            SWP_NOZORDER | SWP_NOACTIVATE };
        // For example, going from (0,0,100,100) to (0,0,200,100) sets SWP_NOMOVE and not
        // SWP_NOSIZE, and the resize invalidates the whole window.
        if (screenRect.left == record->rect.left && screenRect.top == record->rect.top)
            position.flags |= SWP_NOMOVE;
        if (Width(screenRect) == Width(record->rect) && Height(screenRect) == Height(record->rect))
            position.flags |= SWP_NOSIZE;
        else
            Invalidate(native, nullptr, TRUE);
        // The record is updated before the children are synced and before WM_WINDOWPOSCHANGED, so
        // both see the new rectangle. The deferred action runs on the UI thread, where Send calls
        // the window procedure directly, so the local WINDOWPOS is still alive during the call.
        record->rect = screenRect;
        for (HWND child : m_windows.ChildrenOf(native))
            SyncNativeTree(child);
        Send(native, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    });
}

void Desktop::OnMinimizedChange(HWND native, bool minimized)
{
    m_queue.Defer([this, native, minimized] {
        WindowRecord* record = m_windows.Find(native);
        // Repeated reports of the same state do nothing.
        if (!record || bool(record->style & WS_MINIMIZE) == minimized)
            return;
        if (minimized) {
            record->style |= WS_MINIMIZE;
            Send(native, WM_SIZE, SIZE_MINIMIZED, 0);
            // A minimised window gives up activation to the next window.
            ActivateNextAfter(native);
        } else {
            record->style &= ~WS_MINIMIZE;
            Invalidate(native, nullptr, TRUE);
            // WM_SIZE on restore reports the size the record already holds.
            Send(native, WM_SIZE, (record->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELPARAM(Width(record->rect), Height(record->rect)));
        }
    });
}

} // namespace Platform::Ui

namespace Platform::Ui {

// Only records the frame. Messages the compositor then releases reach the queue through
// PostReleased in Retrieve.
void Desktop::OnFrame(HWND native) { m_compositor.FrameShown(native); }

// A layered window is presented again because whether per-pixel alpha is available has changed.
void Desktop::OnCompositingChanged()
{
    // Layered windows change between their per-pixel alpha and the opaque fallback.
    for (HWND hwnd : m_windows.CreationOrder())
        if (WindowRecord* record = m_windows.Find(hwnd); record->exStyle & WS_EX_LAYERED)
            PresentAll(hwnd);
}

} // namespace Platform::Ui
