#pragma once

#include "platform/ui/Backend.h"
#include "platform/ui/Compositor.h"
#include "platform/ui/InputState.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowTable.h"

#include <memory>
#include <thread>

namespace Platform::Ui {

// The window system behind its functions, one per process between OpenWindowSystem and
// CloseWindowSystem. It owns the back end and four parts with their own state and
// locks (the window table, the message queue, the input state, the compositor) and
// carries out what involves several of them: activation and focus, message retrieval,
// turning the back end's events into messages, painting.
class Desktop final : public EventSink {
public:
    Desktop(BackendKind kind, std::unique_ptr<Backend> backend);
    ~Desktop() override;

    bool Open(std::string* error);
    void DestroyAllWindows();

    static Desktop* Current();
    static void SetCurrent(Desktop* desktop);

    BackendKind Kind() const { return m_kind; }
    Backend& Native() { return *m_backend; }
    WindowTable& Windows() { return m_windows; }
    InputState& Input() { return m_input; }
    Compositor& Pictures() { return m_compositor; }
    bool OnUiThread() const { return std::this_thread::get_id() == m_uiThread; }

    // Window lifetime and the native windows (UI thread).
    void Insert(std::unique_ptr<WindowRecord> record);
    void Erase(HWND hwnd);
    void SyncNative(HWND hwnd);
    void SyncNativeTree(HWND hwnd);
    NativeWindowState NativeStateOf(WindowRecord& record);
    // Raises a top-level window with its owned windows above it.
    void RaiseInZOrder(HWND hwnd);

    // Activation, focus and capture.
    void Activate(HWND top, WPARAM how, bool fromNative);
    void ActivateNextAfter(HWND leaving);
    HWND SetFocus(HWND hwnd);
    HWND SetCapture(HWND hwnd);
    void ReleaseCapture();
    void ForgetWindow(HWND hwnd);

    // Messages (PostMessage, InvalidateRect, IsWindow and SendMessage run on any thread).
    bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, uint32_t character = 0);
    bool PostAfterFrame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void PostQuit(int exitCode);
    bool Retrieve(MSG* msg, HWND filter, UINT first, UINT last, bool remove, bool wait);
    // Paints the windows that need it and keeps the native side going (exposes, frames,
    // the window manager's pings) until deadlineMs of the suite's clock, dispatching
    // nothing else: what arrives meanwhile waits in the queue.
    void PaintUntil(uint64_t deadlineMs);
    bool Translate(const MSG* msg);
    LRESULT Dispatch(const MSG* msg);
    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT intervalMs, TIMERPROC proc);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    bool TrackMouse(TRACKMOUSEEVENT* track);

    // Painting.
    bool Invalidate(HWND hwnd, const RECT* rect, bool erase);
    cairo_t* BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
    bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
    void PresentAll(HWND hwnd);
    bool Animate(HWND hwnd, DWORD durationMs, DWORD flags);
    int ScaleOf(HWND hwnd);

    // Move drag started by WM_NCLBUTTONDOWN on the caption, for back ends without a
    // window manager (the headless one).
    void BeginMoveDrag(HWND hwnd);

    // Runs action on the UI thread from the message loop (UI thread), outside every
    // native callback.
    void Defer(std::function<void()> action) { m_queue.Defer(std::move(action)); }

    // EventSink.
    void OnPointerMove(HWND native, POINT screen, unsigned modifiers) override;
    void OnPointerButton(HWND native, POINT screen, MouseButton button, KeyDirection direction,
        unsigned modifiers, uint32_t pressedAtMs) override;
    void OnPointerWheel(HWND native, POINT screen, int delta, unsigned modifiers) override;
    void OnPointerLeftWindow(HWND native) override;
    void OnKey(HWND native, uint32_t keysym, uint32_t keycode, KeyDirection direction, uint32_t character,
        unsigned modifiers) override;
    void OnCloseRequest(HWND native) override;
    void OnFocusChange(HWND native, bool focused) override;
    void OnConfigure(HWND native, RECT screenRect) override;
    void OnMinimizedChange(HWND native, bool minimized) override;
    void OnFrame(HWND native) override;
    void OnCompositingChanged() override;

private:
    WindowFilter FilterFor(HWND filter);
    // Queues the messages whose frame has come; false when there were none.
    bool PostReleased();
    bool TakePaint(MSG* msg, HWND filter, UINT first, UINT last);
    bool TakeHover(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
    std::optional<uint64_t> NextDeadline();
    HWND PointerTarget(HWND native, POINT screen);
    void UpdatePointerWindow(HWND under);
    void ArmHover(MouseTracking& tracking, POINT client);

    BackendKind m_kind;
    std::unique_ptr<Backend> m_backend;
    std::thread::id m_uiThread;
    WindowTable m_windows;
    MessageQueue m_queue;
    InputState m_input;
    Compositor m_compositor { *m_backend };
};

} // namespace Platform::Ui
