#pragma once

#include "platform/ui/InputSimulator.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform::Ui {

// What a native window shows, as the window system wants it. Every window (child
// windows too) is one native window at an absolute screen position.
struct NativeWindowState {
    HWND hwnd = nullptr;
    RECT screenRect;
    bool visible = false;
    bool minimized = false;
    bool child = false;
    HWND owner = nullptr;
    DWORD exStyle = 0;
    std::string title;
};

// Modifier and button bits of an input event.
constexpr unsigned kModShift = 1;
constexpr unsigned kModControl = 2;
constexpr unsigned kModAlt = 4;

// Where a back end hands its events. Called on the UI thread from inside
// Backend::Wait; nothing here runs a window procedure, so native callbacks never
// re-enter the application.
class EventSink {
public:
    virtual ~EventSink() = default;
    // native: the native window the event arrived at, or null to find it by position.
    virtual void OnPointerMove(HWND native, POINT screen, unsigned modifiers) = 0;
    // pressedAtMs: when the device produced the event, on the back end's own clock in
    // milliseconds; 0 when the back end does not know it.
    virtual void OnPointerButton(HWND native, POINT screen, MouseButton button, KeyDirection direction,
        unsigned modifiers, uint32_t pressedAtMs) = 0;
    virtual void OnPointerWheel(HWND native, POINT screen, int delta, unsigned modifiers) = 0;
    virtual void OnPointerLeftWindow(HWND native) = 0;
    virtual void OnKey(HWND native, uint32_t keysym, uint32_t keycode, KeyDirection direction, uint32_t character,
        unsigned modifiers) = 0;
    virtual void OnCloseRequest(HWND native) = 0;
    virtual void OnFocusChange(HWND native, bool focused) = 0;
    virtual void OnConfigure(HWND native, RECT screenRect) = 0;
    virtual void OnMinimizedChange(HWND native, bool minimized) = 0;
    // The screen has shown the window's last presented image.
    virtual void OnFrame(HWND native) = 0;
    // A compositing manager started or stopped.
    virtual void OnCompositingChanged() = 0;
};

// Where a native text entry reports; called from inside native callbacks.
class NativeTextEntryEvents {
public:
    virtual ~NativeTextEntryEvents() = default;
    virtual void OnNativeEntryEvent(TextEntryEvent event, const std::string& text) = 0;
};

// The back end's text entry inside a native window. Text it hands out and takes is
// UTF-8; it filters what the user enters through CleanEntryText with the given style.
class NativeTextEntry {
public:
    virtual ~NativeTextEntry() = default;
    virtual void SetStyle(const TextEntryStyle& style) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
    virtual void Place(const RECT& clientRect) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool Open(EventSink& sink, std::string* error) = 0;
    virtual void Close() = 0;
    // See LoadWindowSettings. A back end without settings of its own has nothing to load
    // and proves nothing about fonts.
    virtual bool LoadSettings(const std::function<void()>&) { return false; }

    virtual void CreateNative(const NativeWindowState& state) = 0;
    virtual void UpdateNative(const NativeWindowState& state) = 0;
    virtual void DestroyNative(HWND hwnd) = 0;
    virtual void Raise(HWND hwnd) = 0;
    // Gives the native window the input focus (the window system has already made it
    // the active window).
    virtual void Activate(HWND hwnd) = 0;
    // image: the window's presented image (client size, premultiplied ARGB32, owned by
    // the window system and valid until the window's next Present or its destruction);
    // dirty: the client rectangles that changed since the last Present.
    // Returns true when the screen will report the frame that shows it (OnFrame).
    virtual bool Present(HWND hwnd, cairo_surface_t* image, std::span<const RECT> dirty) = 0;
    // An ARGB32 image of width × height device pixels for the native window's presented
    // image, which Present takes faster than others (memory shared with the display);
    // null where the back end has none.
    virtual cairo_surface_t* CreatePresentImage(HWND, int /*width*/, int /*height*/) { return nullptr; }
    // Whether a compositing manager shows the per-pixel alpha of windows.
    virtual bool IsComposited() = 0;
    virtual void SetCursor(HWND hwnd, CursorShape shape) = 0;
    virtual void SetIcon(HWND hwnd, cairo_surface_t* image) = 0;
    virtual void BeginMoveDrag(HWND hwnd, POINT screenPoint) = 0;
    // Every key goes to the native window, whichever window has the focus, until
    // released; false when the display refused the grab.
    virtual bool GrabKeyboard(HWND hwnd) = 0;
    virtual void ReleaseKeyboard() = 0;

    virtual std::optional<POINT> PointerPosition() = 0;
    virtual std::vector<MonitorInfo> Monitors() = 0;
    // Device pixels per logical pixel of the native window (at least 1).
    virtual int WindowScale(HWND hwnd) = 0;
    virtual cairo_surface_t* CaptureScreen(const RECT& rect) = 0;
    virtual InputSimulator& Simulator() = 0;
    // A text entry over the client area of a native window; null when it cannot be made.
    virtual std::unique_ptr<NativeTextEntry> CreateTextEntry(HWND hwnd, NativeTextEntryEvents& events) = 0;

    // Waits for native events and hands them to the sink; returns after at least one
    // event, a Wake, or at deadlineMs of the suite's clock.
    virtual void Wait(std::optional<uint64_t> deadlineMs) = 0;
    // Hands pending native events to the sink and pushes presented images to the
    // screen without waiting.
    virtual void Flush() = 0;
    // Any thread: makes a running Wait return.
    virtual void Wake() = 0;
};

} // namespace Platform::Ui

namespace Platform::Ui {

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeGtkBackend();

} // namespace Platform::Ui
