// Turning a back end's input events into window messages: target windows, capture,
// double clicks, hover and leave tracking, key messages with their parameter packing.
#include "platform/core/Clock.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/RectMath.h"
#include "platform/ui/VirtualKeys.h"

#include <cstdlib>

namespace Platform::Ui {
namespace {

constexpr uint64_t kDoubleClickMs = 500;
// Half the width of the rectangle in which a second press still counts as a double
// click, and in which the pointer may wander while resting for a hover.
constexpr int kDoubleClickSlop = 2;
constexpr int kHoverSlop = 2;
constexpr UINT kDefaultHoverMs = 400;
// The virtual key of input that has a character but no key of its own.
constexpr UINT kVkPacket = 0xE7;

struct ButtonMessages {
    WPARAM bit;
    UINT down;
    UINT up;
    UINT doubleClick;
};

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
    if (!control || alt || character < 0x20)
        return character;
    if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
        return character & 0x1F;
    return 0;
}

} // namespace

WPARAM Desktop::MouseKeyState() const
{
    WPARAM state = m_buttons;
    if (m_modifiers & kModShift)
        state |= MK_SHIFT;
    if (m_modifiers & kModControl)
        state |= MK_CONTROL;
    return state;
}

HWND Desktop::PointerTarget(HWND native, POINT screen)
{
    // Under an X pointer grab, events keep arriving at the pressed window after the
    // pointer has left it; the window under the pointer is then found by position.
    WindowRecord* record = Find(native);
    const bool inside = record && Contains(ScreenRect(*record), screen);
    return WindowAt(screen, inside ? TopLevelOf(native) : nullptr);
}

void Desktop::UpdatePointerWindow(HWND under)
{
    if (m_pointerWindow == under)
        return;
    if (WindowRecord* previous = Find(m_pointerWindow)) {
        if (previous->trackFlags & TME_LEAVE)
            Post(previous->handle, WM_MOUSELEAVE, 0, 0);
        previous->trackFlags = 0;
    }
    m_pointerWindow = under;
}

void Desktop::ArmHover(WindowRecord& record, POINT client)
{
    record.hoverAnchor = client;
    record.hoverDueMs = CurrentClock().NowMs() + record.hoverMs;
}

bool Desktop::TrackMouse(TRACKMOUSEEVENT* track)
{
    WindowRecord* record = track ? Find(track->hwndTrack) : nullptr;
    if (!record)
        return false;
    const DWORD kinds = track->dwFlags & (TME_HOVER | TME_LEAVE);
    if (track->dwFlags & TME_CANCEL) {
        record->trackFlags &= ~kinds;
        return true;
    }
    const bool over = m_pointerWindow == record->handle;
    if (kinds & TME_LEAVE) {
        if (over)
            record->trackFlags |= TME_LEAVE;
        else
            Post(record->handle, WM_MOUSELEAVE, 0, 0);
    }
    if ((kinds & TME_HOVER) && over) {
        record->trackFlags |= TME_HOVER;
        record->hoverMs = track->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverMs : track->dwHoverTime;
        const RECT screen = ScreenRect(*record);
        ArmHover(*record, { m_pointer.x - screen.left, m_pointer.y - screen.top });
    }
    return true;
}

void Desktop::BeginMoveDrag(HWND hwnd)
{
    const HWND top = TopLevelOf(hwnd);
    WindowRecord* record = Find(top);
    if (!record || !(m_buttons & MK_LBUTTON))
        return;
    if (m_kind == BackendKind::Headless) {
        m_moveDrag = top;
        m_moveDragStart = m_pointer;
        m_moveDragRect = record->rect;
    } else {
        m_backend->BeginMoveDrag(top, m_pointer);
    }
}

void Desktop::OnPointerMove(HWND native, POINT screen, unsigned modifiers)
{
    m_pointer = screen;
    m_modifiers = modifiers;
    if (m_moveDrag) {
        const HWND dragged = m_moveDrag;
        const int x = m_moveDragRect.left + screen.x - m_moveDragStart.x;
        const int y = m_moveDragRect.top + screen.y - m_moveDragStart.y;
        Defer([dragged, x, y] { SetWindowPos(dragged, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); });
        return;
    }
    const HWND under = PointerTarget(native, screen);
    UpdatePointerWindow(under);
    const HWND target = m_capture ? m_capture : under;
    WindowRecord* record = Find(target);
    if (!record || (!m_capture && !IsEnabledTree(target)))
        return;
    const RECT rect = ScreenRect(*record);
    const POINT client { screen.x - rect.left, screen.y - rect.top };
    Post(target, WM_MOUSEMOVE, MouseKeyState(), MAKELPARAM(client.x, client.y));

    if (WindowRecord* hovered = Find(under); hovered && (hovered->trackFlags & TME_HOVER)) {
        const RECT hoveredRect = ScreenRect(*hovered);
        const POINT at { screen.x - hoveredRect.left, screen.y - hoveredRect.top };
        if (std::abs(at.x - hovered->hoverAnchor.x) > kHoverSlop || std::abs(at.y - hovered->hoverAnchor.y) > kHoverSlop)
            ArmHover(*hovered, at);
    }
}

void Desktop::OnPointerButton(HWND native, POINT screen, MouseButton button, KeyDirection direction, unsigned modifiers)
{
    if (!(screen == m_pointer) || !m_pointerWindow)
        OnPointerMove(native, screen, modifiers);
    m_modifiers = modifiers;
    const ButtonMessages messages = MessagesFor(button);
    const bool down = direction == KeyDirection::Down;
    if (down)
        m_buttons |= messages.bit;
    else
        m_buttons &= ~messages.bit;
    if (!down && m_moveDrag && button == MouseButton::Left) {
        m_moveDrag = nullptr;
        return;
    }

    const HWND target = m_capture ? m_capture : PointerTarget(native, screen);
    WindowRecord* record = Find(target);
    if (!record || (!m_capture && !IsEnabledTree(target)))
        return;
    const RECT rect = ScreenRect(*record);
    const POINT client { screen.x - rect.left, screen.y - rect.top };

    UINT message = down ? messages.down : messages.up;
    if (down) {
        const HWND top = TopLevelOf(target);
        WindowRecord* topRecord = Find(top);
        if (top != m_active && topRecord && !(topRecord->exStyle & WS_EX_NOACTIVATE))
            Defer([this, top] {
                if (Find(top) && IsEnabledTree(top))
                    Activate(top, WA_CLICKACTIVE, false);
            });
        const uint64_t now = CurrentClock().NowMs();
        const bool isDouble = (record->windowClass.style & CS_DBLCLKS) && m_lastClick.hwnd == target
            && m_lastClick.message == messages.down && now - m_lastClick.timeMs <= kDoubleClickMs
            && std::abs(screen.x - m_lastClick.screen.x) <= kDoubleClickSlop
            && std::abs(screen.y - m_lastClick.screen.y) <= kDoubleClickSlop;
        if (isDouble) {
            message = messages.doubleClick;
            m_lastClick.hwnd = nullptr; // a third press starts over
        } else {
            m_lastClick = { target, messages.down, now, screen };
        }
    }
    Post(target, message, MouseKeyState(), MAKELPARAM(client.x, client.y));
}

void Desktop::OnPointerWheel(HWND native, POINT screen, int delta, unsigned modifiers)
{
    m_modifiers = modifiers;
    const HWND target = m_capture ? m_capture : PointerTarget(native, screen);
    if (!Find(target) || (!m_capture && !IsEnabledTree(target)))
        return;
    Post(target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyState()), delta), MAKELPARAM(screen.x, screen.y));
}

void Desktop::OnPointerLeftWindow(HWND native)
{
    if (m_pointerWindow && TopLevelOf(m_pointerWindow) == native)
        UpdatePointerWindow(nullptr);
}

void Desktop::OnKey(HWND native, uint32_t keysym, uint32_t keycode, KeyDirection direction, uint32_t character,
    unsigned modifiers)
{
    m_modifiers = modifiers;
    const KeyTranslation key = TranslateKey(keysym, keycode);
    const bool down = direction == KeyDirection::Down;
    const UINT vk = key.messageVk ? key.messageVk : (character ? kVkPacket : 0);
    if (vk == 0)
        return;
    const UINT stateVk = key.sidedVk ? key.sidedVk : vk;
    const bool wasDown = m_keyDown[stateVk];
    m_keyDown[stateVk] = down;
    if (key.sidedVk != key.messageVk) {
        // The unsided code stays down while either side is held.
        const UINT left = key.messageVk == VK_SHIFT ? VK_LSHIFT : key.messageVk == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        m_keyDown[key.messageVk] = m_keyDown[left] || m_keyDown[left + 1];
    }

    HWND target = m_focus;
    if (!target || (native && TopLevelOf(target) != native))
        target = native ? native : m_active;
    if (!Find(target) || !IsEnabledTree(target))
        return;

    const bool alt = (modifiers & kModAlt) || m_keyDown[VK_MENU];
    const bool control = (modifiers & kModControl) || m_keyDown[VK_CONTROL];
    const bool system = (alt && !control) || vk == VK_F10;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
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
    Post(target, message, vk, static_cast<LPARAM>(static_cast<int32_t>(flags)), produced);
}

void Desktop::OnCloseRequest(HWND native)
{
    if (Find(native) && IsEnabledTree(native))
        Post(native, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Desktop::OnFocusChange(HWND native, bool focused)
{
    Defer([this, native, focused] {
        if (!Find(native))
            return;
        if (focused && m_active != native && IsEnabledTree(native))
            Activate(native, WA_ACTIVE, true);
        else if (!focused && m_active == native)
            Activate(nullptr, WA_INACTIVE, true);
    });
}

void Desktop::OnConfigure(HWND native, RECT screenRect)
{
    Defer([this, native, screenRect] {
        WindowRecord* record = Find(native);
        if (!record || (record->style & WS_CHILD) || record->rect == screenRect)
            return;
        WINDOWPOS position { native, nullptr, screenRect.left, screenRect.top, Width(screenRect), Height(screenRect),
            SWP_NOZORDER | SWP_NOACTIVATE };
        if (screenRect.left == record->rect.left && screenRect.top == record->rect.top)
            position.flags |= SWP_NOMOVE;
        if (Width(screenRect) == Width(record->rect) && Height(screenRect) == Height(record->rect))
            position.flags |= SWP_NOSIZE;
        else
            Invalidate(native, nullptr, TRUE);
        record->rect = screenRect;
        for (HWND child : ChildrenOf(native))
            SyncNativeTree(child);
        Send(native, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    });
}

void Desktop::OnMinimizedChange(HWND native, bool minimized)
{
    Defer([this, native, minimized] {
        WindowRecord* record = Find(native);
        if (!record || bool(record->style & WS_MINIMIZE) == minimized)
            return;
        if (minimized) {
            record->style |= WS_MINIMIZE;
            Send(native, WM_SIZE, SIZE_MINIMIZED, 0);
            ActivateNextAfter(native);
        } else {
            record->style &= ~WS_MINIMIZE;
            Invalidate(native, nullptr, TRUE);
            Send(native, WM_SIZE, (record->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED,
                MAKELPARAM(Width(record->rect), Height(record->rect)));
        }
    });
}

} // namespace Platform::Ui
