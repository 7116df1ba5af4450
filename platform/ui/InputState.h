#pragma once

#include "platform/ui/WindowSystem.h"

#include <map>
#include <mutex>

namespace Platform::Ui {

// TrackMouseEvent's request for one window.
struct MouseTracking {
    DWORD flags = 0; // TME_HOVER, TME_LEAVE
    UINT hoverMs = 0;
    POINT hoverAnchor;
    uint64_t hoverDueMs = 0;
};

// A press remembered to recognise the next one as a double click.
struct LastClick {
    HWND hwnd = nullptr;
    UINT message = 0;
    uint64_t timeMs = 0;
    POINT screen;
};

// A window move that the window system runs itself (the headless back end has no
// window manager to do it).
struct MoveDrag {
    HWND hwnd = nullptr;
    POINT start;
    RECT startRect;
};

// Where input goes and how the input devices stand: the active, focus and capture
// windows, the pointer and the window under it, buttons, modifiers and keys held, the
// last click and key-down, a running move drag and the mouse tracking of each window.
// Everything belongs to the UI thread except the pointer position, which PostMessage
// stamps on messages from any thread and which m_pointerMutex guards.
class InputState {
public:
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND pointerWindow = nullptr;
    unsigned buttons = 0; // MK_ bits
    unsigned modifiers = 0;
    LastClick lastClick;
    MoveDrag moveDrag;
    // The key-down TranslateMessage may turn into characters.
    MSG lastKey;
    uint32_t lastKeyCharacter = 0;

    // Any thread.
    POINT Pointer() const;
    void SetPointer(POINT screen);

    // The MK_ bits of mouse messages.
    WPARAM MouseKeyState() const;
    bool KeyIsDown(int vk) const { return vk >= 0 && vk < 256 && m_keyDown[vk]; }
    // Records a key (by its sided code where it has one) and returns whether it was
    // down before.
    bool SetKey(UINT messageVk, UINT sidedVk, bool down);

    // Null when the window tracks nothing.
    MouseTracking* Tracking(HWND hwnd);
    MouseTracking& Track(HWND hwnd) { return m_tracking[hwnd]; }
    void StopTracking(HWND hwnd) { m_tracking.erase(hwnd); }
    const std::map<HWND, MouseTracking>& AllTracking() const { return m_tracking; }

    // Clears every reference to a window that goes away.
    void Forget(HWND hwnd);

private:
    mutable std::mutex m_pointerMutex;
    POINT m_pointer;
    bool m_keyDown[256] = {};
    std::map<HWND, MouseTracking> m_tracking;
};

} // namespace Platform::Ui
